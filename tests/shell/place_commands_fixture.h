#pragma once
// The place tests' fixture with the program state the place commands work
// on: the fixture's name codes and a map that allows any magnification.

#include "shell/program_state.h"
#include "tests/places/places_fixture.h"

class PlaceCommandsTest : public PlacesTest {
protected:
    ProgramState state{screen};

    void SetUp() override
    {
        PlacesTest::SetUp();
        state.nameCodes = nameCodes;
        state.store.map.maxMagnification = 1000;
        state.store.map.featureLevels = 1;
    }

    void WriteIndex(const std::vector<IndexEntry>& entries)
    {
        const std::vector<uint8_t> bytes = BuildOrFail(entries, state.nameCodes);
        ASSERT_TRUE(WriteBytesToFile(kIndexFileName, bytes));
    }
};
