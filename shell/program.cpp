#include "shell/program.h"

#include "screen/display.h"
#include "screen/key_services.h"
#include "shell/welcome_screens.h"

int RunProgram(Screen& screen, const std::string& mapArgument)
{
    (void)mapArgument;
    ShowWelcome(screen);
    WaitKeyCode(screen);
    QuitProgram(screen);
}
