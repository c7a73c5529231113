// libFuzzer target of the fill's record: whatever the bytes, the reader
// stays within them, takes only names of files in the folder itself, and a
// record it takes is written back as it was read.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mapdata/fill_manifest.h"

namespace {

void Check(bool promise)
{
    if (!promise) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto records = ParseFillManifest(text);
    if (!records) return 0;
    Check(size <= kMaxFillManifestBytes);
    for (const FillRecord& record : *records) Check(FillRecordName(record.name));
    Check(ParseFillManifest(FillManifestText(*records)) == records);
    return 0;
}
