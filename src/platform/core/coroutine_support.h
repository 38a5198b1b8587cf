#pragma once
// The coroutine types under one name: the web toolchain's libc++ has only the
// experimental header, the desktop's the standard one.
#if __has_include(<coroutine>)
#include <coroutine>
namespace tc::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace tc::coro
#else
#include <experimental/coroutine>
namespace tc::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace tc::coro
#endif
