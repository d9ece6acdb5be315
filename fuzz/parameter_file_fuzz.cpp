// The "kalender.par" reader on any bytes; what it takes is saved, read back unchanged.
#include "document/parameter_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace document;
    const auto input = fuzz::writeInput("kalender.par", data, size);
    CalendarDocument doc;
    const LoadResult loaded = readParameterFile(doc, input);
    if (loaded.outcome != LoadOutcome::Loaded && loaded.outcome != LoadOutcome::LoadedIncomplete)
        return 0;
    const auto saved = fuzz::workFolder() / "saved.par";
    fuzz::expect(writeParameterFile(doc, saved, UnsavablePolicy::WriteAnyway).outcome ==
                     SaveOutcome::Saved,
                 "the settings can be saved");
    CalendarDocument back;
    fuzz::expect(readParameterFile(back, saved).outcome == LoadOutcome::Loaded,
                 "saved settings load");
    // Characters Windows-1252 has no byte for were announced and became "?"; the rest
    // reads back as it was.
    if (findUnsavableParameterCharacters(doc).empty())
        for (int n = 1; n <= ParameterLineCount; ++n)
            fuzz::expect(back.parameterLine(n) == doc.parameterLine(n),
                         "settings read back unchanged");
    return 0;
}
