#include "exchange/import_file.h"

#include "document/file_problem.h"
#include "exchange/ical_reader.h"
#include "exchange/import_problem.h"
#include "exchange/text_decoding.h"
#include "exchange/vcard_reader.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace exchange {

namespace {

// Where `word` first occurs in `text`, compared without regard to case; npos when not.
std::size_t positionNoCase(std::string_view text, std::string_view word)
{
    // std::search rather than its ranges form, which clang cannot compile against
    // libstdc++ 12 (and the fuzzing build uses clang).
    const auto found =
        std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
            return std::toupper(static_cast<unsigned char>(a)) ==
                   std::toupper(static_cast<unsigned char>(b));
        });
    return found == text.end() ? std::string_view::npos
                               : static_cast<std::size_t>(found - text.begin());
}

}  // namespace

core::Result<std::vector<DatedEntry>> readImportFile(const std::filesystem::path& path,
                                                     int calendarYear)
{
    const core::ProblemFacts file{.path = path.string()};
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return importProblem(ImportProblem::FileMissing, file);
    if (!std::filesystem::is_regular_file(path, error))
        return importProblem(ImportProblem::NotAFile, file);
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > static_cast<std::uintmax_t>(document::MaxTextFileBytes))
        return importProblem(ImportProblem::TooLarge, file);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) return importProblem(ImportProblem::CannotRead, file);
    // The byte order mark is handled here, once: UTF-16 files are converted, so that the
    // format can be recognised in them. The rest is decoded as the format says: a card
    // names the character set of each value, a calendar file is UTF-8 (or, written by an
    // older program, Windows-1252).
    std::string text = withoutByteOrderMark(bytes);
    // Whichever begins first decides: a calendar may quote a card in a description.
    const std::size_t card = positionNoCase(text, "BEGIN:VCARD");
    const std::size_t calendar = positionNoCase(text, "BEGIN:VCALENDAR");
    if (card < calendar) return readVCardEntries(text);
    if (calendar < card)
        return readICalendarEntries(utf8FromUnmarkedText(std::move(text)), calendarYear);
    return importProblem(ImportProblem::UnknownFormat, file);
}

int importYearOf(const document::CalendarDocument& doc)
{
    if (const std::optional<int> year = doc.usableCalendarYear()) return *year;
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<int>(std::chrono::year_month_day(today).year());
}

}  // namespace exchange
