#pragma once
// What went wrong, as one value every part of the program uses: the kind (an enumerator of
// the library that found the problem), the facts (file, line, value, system error) and
// the German sentence that library words for it in one place. Callers act on kinds and
// show the sentence; they never compare sentences.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>

namespace core {

// The facts of a problem; each library says in its kinds' comments which it fills.
struct ProblemFacts {
    std::string path{};   // the file or folder concerned, as given
    int line = 0;         // 1-based line of that file, 0 when none
    std::string value{};  // the value concerned (a text typed, characters, a name)
    int systemError = 0;  // errno of the failed system call, 0 when none
};

class Problem {
public:
    // A problem of `kind` that `message` (German, never empty) describes. An empty
    // message reads as a general sentence.
    template <typename Kind>
    requires std::is_enum_v<Kind> Problem(Kind kind, std::string message, ProblemFacts facts = {})
        : m_kindType(typeid(Kind)), m_kind(static_cast<int>(kind)),
          m_message(message.empty() ? "Der Vorgang ist fehlgeschlagen." : std::move(message)),
          m_facts(std::move(facts))
    {}

    // Whether the problem is of `kind` (of the same enumeration).
    template <typename Kind>
    requires std::is_enum_v<Kind>
    bool is(Kind kind) const
    {
        return m_kindType == std::type_index(typeid(Kind)) && m_kind == static_cast<int>(kind);
    }
    // The kind when it is one of the enumeration `Kind`.
    template <typename Kind>
    requires std::is_enum_v<Kind> std::optional<Kind> kind()
    const
    {
        if (m_kindType != std::type_index(typeid(Kind))) return std::nullopt;
        return static_cast<Kind>(m_kind);
    }

    const std::string& message() const { return m_message; }
    const ProblemFacts& facts() const { return m_facts; }

private:
    std::type_index m_kindType;
    int m_kind;
    std::string m_message;
    ProblemFacts m_facts;
};

// The result of a step that returns nothing: success, or the problem that stopped it.
class Outcome {
public:
    Outcome() = default;                                         // success
    Outcome(Problem problem) : m_problem(std::move(problem)) {}  // NOLINT: a failure
    static Outcome success() { return {}; }

    bool ok() const { return !m_problem; }
    explicit operator bool() const { return ok(); }
    // Only for a failure.
    const Problem& problem() const { return *m_problem; }
    // The sentence of a failure; empty exactly when the step succeeded.
    const std::string& message() const
    {
        static const std::string none;
        return m_problem ? m_problem->message() : none;
    }

private:
    std::optional<Problem> m_problem;
};

// The result of a step that makes a value: the value, or the problem why there is none.
template <typename T>
class Result {
public:
    Result(T value) : m_state(std::move(value)) {}            // NOLINT: a success
    Result(Problem problem) : m_state(std::move(problem)) {}  // NOLINT: a failure

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }
    // Only for a success.
    T& value() { return std::get<T>(m_state); }
    const T& value() const { return std::get<T>(m_state); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    // Only for a failure.
    const Problem& problem() const { return std::get<Problem>(m_state); }
    // The outcome without the value.
    Outcome outcome() const { return ok() ? Outcome() : Outcome(problem()); }

private:
    std::variant<T, Problem> m_state;
};

// A name or text in German quotation marks for a message: „default.kal“.
std::string quoted(std::string_view text);

// The exit statuses of the program (app/command_problem.h maps problems to them).
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;  // the run failed (or --check found something)
inline constexpr int ExitUsage = 2;    // what the user gave cannot be used, or no display

}  // namespace core
