/*
 * Turns files into lines of UTF-8 text and text back into Windows-1252 lines. For reading,
 * LineSource::open checks the file, next cuts raw lines out of a buffer that fill renews, and
 * decodeLine converts each. For writing, collectUnsavable reports what would be lost, encodeLine
 * makes the bytes, checkTextLimit measures them and replaceFileContents stores them. The two
 * directions must agree: storable and decodeLine share isTextByte, and lineOverTextLimit counts as
 * next does, so a change to one side needs the same change to the other.
 */
#include "document/text_file.h"

#include "document/file_replacement.h"
#include "document/windows1252.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace document {
namespace fs = std::filesystem;

namespace {

// Bytes read from the file at a time.
constexpr std::size_t ReadChunkBytes = 64 * 1024;

}  // namespace

core::Result<LineSource> LineSource::open(const fs::path& path, FileKind file)
{
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // Tested before `ec`, because a missing file can set `ec` too and would then be reported as
    // CannotRead.
    if (status.type() == fs::file_type::not_found)
        return problemOf(FileProblemKind::NotFound, file, path.string());
    if (ec) return problemOf(FileProblemKind::CannotRead, file, path.string(), ec.value());
    // Folders and devices are refused before opening: a pipe would block the program.
    if (status.type() != fs::file_type::regular)
        return problemOf(FileProblemKind::NotAFile, file, path.string());
    std::uintmax_t size = fs::file_size(path, ec);
    // When the size cannot be told, reading goes on; the limit in next still bounds the text that
    // is kept.
    if (!ec && size > static_cast<std::uintmax_t>(MaxTextFileBytes))
        return problemOf(FileProblemKind::TooLarge, file, path.string());
    std::unique_ptr<std::FILE, Closer> stream(std::fopen(path.c_str(), "rb"));
    if (!stream) {
        const int error = errno;
        return problemOf(FileProblemKind::CannotRead, file, path.string(), error);
    }
    return LineSource(std::move(stream), file, path);
}

LineSource::LineSource(std::unique_ptr<std::FILE, Closer> stream, FileKind file, fs::path path)
    : m_stream(std::move(stream)), m_file(file), m_path(std::move(path)), m_buffer(ReadChunkBytes)
{}

// Overwrites the whole buffer, so it may be called only when m_begin has reached m_end. A short
// read is not taken for the end, only one that yields nothing; after that m_atEnd keeps later
// calls from reading again.
bool LineSource::fill()
{
    if (m_atEnd) return false;
    const std::size_t got = std::fread(m_buffer.data(), 1, m_buffer.size(), m_stream.get());
    m_begin = 0;
    m_end = got;
    if (got == 0) m_atEnd = true;
    return got > 0;
}

core::Result<LineSource::Status> LineSource::next(std::string& line)
{
    line.clear();
    bool sawAnything = false;
    for (;;) {
        if (m_begin == m_end && !fill()) {
            // fill returns false for the end of the file and for a failed read alike; only ferror
            // tells them apart. Without this test a read error would pass for a file that ends
            // early.
            if (std::ferror(m_stream.get())) {
                const int error = errno ? errno : EIO;
                return problemOf(FileProblemKind::CannotRead, m_file, m_path.string(), error);
            }
            // Nothing was left after the last line feed, so "a\n" is one line and not a second,
            // empty one.
            if (!sawAnything) return Status::End;
            break;  // a last line without line feed
        }
        sawAnything = true;
        const char* start = m_buffer.data() + m_begin;
        const void* found = std::memchr(start, '\n', m_end - m_begin);
        // Without a line feed in the buffer the whole rest is taken and the loop goes round again,
        // which is how a line longer than one chunk is put together.
        const std::size_t take =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - start)
                  : m_end - m_begin;
        // Counted before appending, so no line can make the memory grow past the limit.
        m_handedOut += take;
        // The sum runs over all lines so far, carriage returns included and line feeds not.
        // Exactly MaxTextBytes still passes. m_linesRead does not yet count the current line,
        // hence the + 1.
        if (m_handedOut > MaxTextBytes) {
            return problemAtLine(FileProblemKind::TooMuchText, m_file, m_path.string(),
                                 m_linesRead + 1);
        }
        line.append(start, take);
        m_begin += take;
        if (found) {
            ++m_begin;
            break;
        }
    }
    // Done only once the line is complete, since the carriage return may end one chunk and its
    // line feed begin the next.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++m_linesRead;
    return Status::Line;
}

std::optional<int> lineOverTextLimit(std::string_view fileBytes)
{
    // Counted as LineSource::next counts: every byte of a line but its line feed.
    const auto lineFeeds = static_cast<std::size_t>(std::ranges::count(fileBytes, '\n'));
    if (fileBytes.size() - lineFeeds <= MaxTextBytes) return std::nullopt;
    std::size_t longest = 0;
    int longestLine = 1;
    int line = 1;
    for (std::size_t start = 0; start < fileBytes.size(); ++line) {
        std::size_t end = fileBytes.find('\n', start);
        if (end == std::string_view::npos) end = fileBytes.size();
        if (end - start > longest) {
            longest = end - start;
            longestLine = line;
        }
        // After a last line without line feed this lies past the end, which stops the loop.
        start = end + 1;
    }
    return longestLine;
}

core::Outcome checkTextLimit(std::string_view fileBytes, FileKind file, std::string_view path)
{
    const std::optional<int> line = lineOverTextLimit(fileBytes);
    if (!line) return {};
    return problemAtLine(FileProblemKind::TooMuchTextToWrite, file, path, *line);
}

std::optional<std::string> decodeLine(std::string_view rawLine)
{
    // One unsuitable byte refuses the whole line; nothing is dropped or replaced, and the caller
    // decides what that means for the file.
    for (char byte : rawLine)
        if (!isTextByte(static_cast<unsigned char>(byte))) return std::nullopt;
    return utf8FromWindows1252(rawLine);
}

namespace {

// A character the reader takes back as it was written; CR and LF are handled by the caller.
bool storable(const Utf8Character& c)
{
    // Having a Windows-1252 byte is not enough: decodeLine would refuse the line if isTextByte
    // rejects that byte.
    if (!c.valid) return false;
    std::optional<unsigned char> byte = windows1252ByteOf(c.codePoint);
    return byte && isTextByte(*byte);
}

void addOnce(std::vector<UnsavableCharacter>& out, std::size_t firstOfText,
             UnsavableCharacter entry)
{
    // Only entries from `firstOfText` on can be equal, as earlier ones were there before this
    // text. "王a王" thus adds one entry, and the search stays short for a long list.
    for (std::size_t i = firstOfText; i < out.size(); ++i)
        if (out[i] == entry) return;
    out.push_back(std::move(entry));
}

}  // namespace

void collectUnsavable(std::string_view text, LineKind kind, FileKind file, int fileLine,
                      std::vector<UnsavableCharacter>& out)
{
    const std::size_t firstOfText = out.size();
    forEachUtf8Character(text, [&](const Utf8Character& c, std::string_view bytes) {
        if (c.codePoint == '\r') return;  // a block turns it into "|", a line keeps it
        if (c.codePoint == '\n') {
            if (kind == LineKind::Single)
                addOnce(out, firstOfText, {file, fileLine, "\n", UnsavableReason::LineBreakInLine});
            return;
        }
        // These two have a byte of their own and would pass storable, so they must be caught
        // before it.
        if (kind == LineKind::Block && (c.codePoint == '|' || c.codePoint == '~')) {
            addOnce(out, firstOfText,
                    {file, fileLine, std::string(bytes), UnsavableReason::BecomesLineBreak});
            return;
        }
        if (!storable(c))
            addOnce(out, firstOfText,
                    {file, fileLine, c.valid ? std::string(bytes) : "\uFFFD",
                     UnsavableReason::NotInCharacterSet});
    });
}

// The branches mirror collectUnsavable: what that reports as NotInCharacterSet becomes "?" here.
// "a\r\nb" gives "a|~b" as a block and "a b" as a single line.
std::string encodeLine(std::string_view text, LineKind kind)
{
    std::string bytes;
    bytes.reserve(text.size());
    forEachUtf8Character(text, [&](const Utf8Character& c, std::string_view) {
        if (kind == LineKind::Block && c.codePoint == '\r') {
            bytes += '|';
        } else if (kind == LineKind::Block && c.codePoint == '\n') {
            bytes += '~';
        } else if (c.codePoint == '\n') {
            // A carriage return right before it goes with it: both become one blank.
            if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
            bytes += ' ';
        } else if (c.codePoint == '\r' || storable(c)) {
            // Here storable has made sure that there is a byte to take. A carriage return skips
            // that test, so windows1252ByteOf must know a byte for it.
            bytes += static_cast<char>(*windows1252ByteOf(c.codePoint));
        } else {
            bytes += '?';
        }
    });
    return bytes;
}

core::Outcome replaceFileContents(const fs::path& path, FileKind file, std::string_view bytes)
{
    return replaceFileWith(path, file, bytes);
}

}  // namespace document
