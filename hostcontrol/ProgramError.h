#pragma once
// Errors that the programs driving the host do not handle, and the text of the last-resort box
// that shows them (LastResortFrame.h). Portable.
#include <string>
#include <string_view>

namespace vx::hostcontrol {

// An error the programs do not handle: the last-resort handler names its kind and shows its text.
class ProgramError {
public:
    ProgramError(std::u16string kind, std::u16string message) : kind_(std::move(kind)), message_(std::move(message)) {}
    virtual ~ProgramError() = default;
    const std::u16string& kind() const noexcept { return kind_; }
    const std::u16string& message() const noexcept { return message_; }

private:
    std::u16string kind_;
    std::u16string message_;
};

// The text of the last-resort box for an unhandled error.
std::u16string LastResortText(const std::u16string& kind, const std::u16string& message);
inline constexpr std::u16string_view kLastResortCaption = u"Application Error";

}  // namespace vx::hostcontrol
