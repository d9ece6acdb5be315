// numberFromText on any text, and textFromNumber of what it reads: always finite, and
// the text of a number reads back as a number of the same sign and size.
#include "core/number_text.h"
#include "fuzz_support.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = core::numberFromText(text);
    fuzz::expect(std::isfinite(value), "numberFromText is always finite");
    const std::string written = core::textFromNumber(value);
    const double back = core::numberFromText(written);
    fuzz::expect(std::isfinite(back), "a written number reads back finite");
    // 15 significant digits: the relative difference stays below 1e-14.
    if (value != 0)
        fuzz::expect(std::fabs(back - value) <= std::fabs(value) * 1e-14 + 1e-300,
                     "textFromNumber keeps 15 significant digits");
    (void)core::truncateToInt(value);
    if (size == sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        const std::string rawText = core::textFromNumber(raw);
        fuzz::expect(!rawText.empty(), "every double has a text");
        (void)core::truncateToInt(raw);
    }
    return 0;
}
