#include "core/problem.h"

namespace core {

std::string quoted(std::string_view text)
{
    return "\u201E" + std::string(text) + "\u201C";
}

}  // namespace core
