#include "app/work_folder.h"

#include <stdexcept>

#include "app/program_run.h"

bool EnterWorkFolder(const DataFolderPlaces& places, std::vector<std::string>& notes)
{
    // The fill writes files too: a file size limit must make its write
    // fail, not end the program half-way.
    IgnoreFileSizeSignal();
    const auto folder = ChooseDataFolder(places);
    if (!folder) return false;
    FolderEntry entry = EnterDataFolder(*folder);
    notes = std::move(entry.notes);
    if (entry.problem) throw std::runtime_error(*entry.problem);
    return true;
}
