// A typed password checked against the stored hash away from the message loop, so that the
// saver goes on drawing its card and answering signals while the slow hash is computed.
// Internal to the screen-saver library.
#pragma once

#include <functional>

namespace platform::detail {

// Starts checking `password` against `hash` on a thread of its own and returns at once;
// `answer` is called later from the message loop with whether they match. One check runs at a
// time: false, and nothing started, while another is under way.
bool StartPasswordCheck(const char* hash, const char* password, std::function<void(bool)> answer);
// Whether a check is under way.
bool PasswordCheckRunning();
// Drops the answer of the check under way, as when the request it answers has gone; the
// thread runs to its end unseen.
void ForgetPasswordCheck();

}  // namespace platform::detail
