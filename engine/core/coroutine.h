#pragma once
// The coroutine support the engine's timed sequences are built on, under one name
// whatever the standard library: std's <coroutine> where the library has it, its
// <experimental/coroutine> forerunner otherwise (libc++ 13, as the browser's toolchain
// ships it). The compiler side is the same C++20 coroutines either way; only the
// library's names differ.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
