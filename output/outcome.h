#pragma once
// The result of a step that can fail for a reason the user must read: success, or the
// German sentence that says what went wrong.
#include <string>
#include <utility>

namespace output {

class Outcome {
public:
    Outcome() = default;  // success
    static Outcome success() { return Outcome(); }
    // A failure always has words: an empty `problem` reads as a general sentence.
    static Outcome failure(std::string problem)
    {
        return Outcome(problem.empty() ? "Der Vorgang ist fehlgeschlagen." : std::move(problem));
    }

    bool ok() const { return m_problem.empty(); }
    explicit operator bool() const { return ok(); }
    // Empty exactly when the step succeeded.
    const std::string& problem() const { return m_problem; }

private:
    explicit Outcome(std::string problem) : m_problem(std::move(problem)) {}

    std::string m_problem;
};

}  // namespace output
