/*
 * Brings imported bytes to UTF-8 and splits text into lines whatever their line ends.
 * utf8FromFileBytes removes or converts a marked encoding first and only then checks for UTF-8, so
 * converted UTF-16 passes that check.
 */
#include "exchange/text_decoding.h"

#include "document/windows1252.h"

#include <iconv.h>

#include <cerrno>

namespace exchange {

std::optional<std::string> utf8FromCharset(std::string_view bytes, std::string_view charset)
{
    const std::string name(charset);
    iconv_t converter = iconv_open("UTF-8", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in(bytes);
    // Conversion is a single call with no loop to enlarge the buffer, so the room is reserved up
    // front. Running out would count as failure.
    std::string out(in.size() * 4 + 16, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

std::string withoutByteOrderMark(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        // iconv's "UTF-16" reads the byte order mark itself.
        if (auto text = utf8FromCharset(bytes, "UTF-16")) return *text;
    }
    // UTF-16 that cannot be converted also ends here, unchanged and with its mark.
    return std::string(bytes);
}

std::string utf8FromUnmarkedText(std::string text)
{
    // The whole text is judged at once: a single invalid byte, such as 0xFC in "Müller", has all
    // of it read as Windows-1252.
    if (document::isValidUtf8(text)) return text;
    return document::utf8FromWindows1252(text);
}

std::string utf8FromFileBytes(std::string_view bytes)
{
    return utf8FromUnmarkedText(withoutByteOrderMark(bytes));
}

// The lines are views into the text, which must outlive them. A final line break adds no empty
// line.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        std::string_view rest = text.substr(end);
        // The longest break is tested first; otherwise CR CR LF would count as two breaks and
        // yield an extra empty line.
        const std::size_t breakLength = rest.starts_with("\r\r\n") ? 3
                                        : rest.starts_with("\r\n") ? 2
                                                                   : 1;
        start = end + breakLength;
    }
    return lines;
}

std::string withCrLfLineEnds(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (std::string_view line : linesOf(text)) {
        result += line;
        // The last line gets an end even if it had none: "a\nb" becomes "a\r\nb\r\n".
        result += "\r\n";
    }
    return result;
}

}  // namespace exchange
