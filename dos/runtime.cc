// The C and C++ runtime the DOS program needs and DOS does not give: the memory functions the
// compiler and the standard headers call, operator new and delete over the heap's arena, and the
// standard library's failure hooks, which in a program without exceptions end the run with
// status 3 and one line, as the run's own failures do.
#include "dos/runtime.h"

#include <bits/functexcept.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "dos/arena.h"
#include "dos/dos_calls.h"

namespace kvcal::dos {
namespace {

alignas(arena) unsigned char heap_room[sizeof(arena)];
arena* heap = nullptr;
failed_run_end end_of_failed_run = nullptr;

[[noreturn]] void end_failed(std::string_view line) {
  if (end_of_failed_run) end_of_failed_run(line);
  std::string* no_error = nullptr;
  write_handle(2, line.data(), line.size(), no_error);
  exit_process(3);
}

[[noreturn]] void out_of_memory() {
  end_failed("kvcal: out of memory\n");
}

[[noreturn]] void internal_error() {
  end_failed("kvcal: internal error\n");
}

void* allocate(std::size_t n) {
  void* p = heap ? heap->allocate(n) : nullptr;
  if (!p) out_of_memory();
  return p;
}

}  // namespace

void set_failed_run_end(failed_run_end end) {
  end_of_failed_run = end;
}

void start_heap(void* from, void* to) {
  heap = new (heap_room)
      arena(from, static_cast<std::size_t>(static_cast<char*>(to) - static_cast<char*>(from)));
}

std::size_t heap_free() {
  return heap ? heap->free_bytes() : 0;
}

}  // namespace kvcal::dos

// The memory functions, with the string instructions on DS = ES; every address lies in the data
// segment, so 16-bit SI, DI and CX are enough.
extern "C" {

void* memcpy(void* to, const void* from, std::size_t n) {
  void* d = to;
  asm volatile("rep movsb" : "+D"(d), "+S"(from), "+c"(n) : : "memory");
  return to;
}

void* memmove(void* to, const void* from, std::size_t n) {
  if (to <= from || static_cast<const char*>(from) + n <= static_cast<char*>(to)) {
    return memcpy(to, from, n);
  }
  char* d = static_cast<char*>(to) + n - 1;
  const char* s = static_cast<const char*>(from) + n - 1;
  asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
  return to;
}

void* memset(void* to, int c, std::size_t n) {
  void* d = to;
  asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(c) : "memory");
  return to;
}

int memcmp(const void* a, const void* b, std::size_t n) {
  const unsigned char* x = static_cast<const unsigned char*>(a);
  const unsigned char* y = static_cast<const unsigned char*>(b);
  for (std::size_t i = 0; i < n; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

// The C library's memchr, which <cstring> declares as two C++ overloads.
void* kvcal_memchr(const void* s, int c, std::size_t n) asm("memchr");
void* kvcal_memchr(const void* s, int c, std::size_t n) {
  const unsigned char* p = static_cast<const unsigned char*>(s);
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] == static_cast<unsigned char>(c)) return const_cast<unsigned char*>(p + i);
  }
  return nullptr;
}

std::size_t strlen(const char* s) {
  std::size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// The trailing zero bits of a 64-bit number, which the compiler calls for std::countr_zero (with
// the program's own calling convention, as every function here).
int __ctzdi2(unsigned long long x) {
  auto low = static_cast<unsigned>(x);
  return low ? __builtin_ctz(low) : 32 + __builtin_ctz(static_cast<unsigned>(x >> 32));
}

void abort() {
  kvcal::dos::internal_error();
}

// Static objects are never destroyed: the process ends with int 21h, 4Ch.
int __cxa_atexit(void (*)(void*), void*, void*) {
  return 0;
}
void* __dso_handle = nullptr;

[[noreturn]] void __cxa_pure_virtual() {
  kvcal::dos::internal_error();
}

}  // extern "C"

void* operator new(std::size_t n) {
  return kvcal::dos::allocate(n);
}
void* operator new[](std::size_t n) {
  return kvcal::dos::allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return kvcal::dos::heap ? kvcal::dos::heap->allocate(n) : nullptr;
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return kvcal::dos::heap ? kvcal::dos::heap->allocate(n) : nullptr;
}
void operator delete(void* p) noexcept {
  kvcal::dos::heap->release(p);
}
void operator delete[](void* p) noexcept {
  kvcal::dos::heap->release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  kvcal::dos::heap->release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  kvcal::dos::heap->release(p);
}

// The standard library's failures: a size past what memory can hold is memory run out, anything
// else a fault of the program.
namespace std {
void __throw_bad_alloc() {
  kvcal::dos::out_of_memory();
}
void __throw_bad_array_new_length() {
  kvcal::dos::out_of_memory();
}
void __throw_length_error(const char*) {
  kvcal::dos::out_of_memory();
}
void __throw_logic_error(const char*) {
  kvcal::dos::internal_error();
}
void __throw_out_of_range(const char*) {
  kvcal::dos::internal_error();
}
void __throw_out_of_range_fmt(const char*, ...) {
  kvcal::dos::internal_error();
}
void __throw_invalid_argument(const char*) {
  kvcal::dos::internal_error();
}
void __throw_bad_function_call() {
  kvcal::dos::internal_error();
}
}  // namespace std
