// dayInfoFor on any day-info text for every day of the year and some days that are none.
#include "core/holiday_calendar.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int month = 0; month <= 13; ++month)
        for (int day = 0; day <= 32; ++day) {
            const std::string info = core::dayInfoFor(day, month, text);
            fuzz::expect(info.size() <= text.size(), "the info is a piece of the text");
            fuzz::expect(info.find('\n') == std::string::npos &&
                             info.find('\r') == std::string::npos,
                         "the info ends at the line end");
        }
    return 0;
}
