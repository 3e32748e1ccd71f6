#pragma once
// A C++ error met inside a callback that the system calls (EnumDisplayMonitors,
// EnumThreadWindows, ...) must not unwind through the system's frames: the callback keeps it
// and tells the system to stop, and the caller throws it again once the system call has
// returned. Beside WindowRouting.h, which does the same for window procedures by ending the
// error there.
#include <exception>
#include <utility>

namespace vx {

class CallbackError {
public:
    // Runs a callback's work and gives its result; an error is kept instead, and `stop`
    // (what tells the system to call no more) is given.
    template <typename Result, typename Work>
    Result Run(Result stop, Work&& work) noexcept {
        try {
            return std::forward<Work>(work)();
        } catch (...) {
            if (!error_) error_ = std::current_exception();
            return stop;
        }
    }

    // After the system call: throws the error a callback kept, if any.
    void Rethrow() {
        if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    }

private:
    std::exception_ptr error_;
};

}  // namespace vx
