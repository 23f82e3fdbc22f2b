/*
** A fixed-length text held inside its record: N characters, each Fill
** to start with (a blank; a packed list's characters start zero, so
** that its record stays in the loader's zero pages), never resized.  It stands where a record would otherwise
** hold a long blank-filled std::string (a packed list's characters, a
** model title), so that the record needs no heap block and no start-up
** constructor: a record made only of such members and constants can be
** defined constinit and laid out by the loader.
**
** The calls are the std::string ones the code uses, with the same
** meaning on a text whose length never changes: size, data, [], substr
** (a new std::string, checked like std::string's), assign of N copies of
** a character, replace of n characters by n others, comparison, and a
** view of the whole text.  A packed-list routine takes it as a
** std::span<char> (its begin and end are pointers).
**
** Invariant: size() == N always; an edit that would change the length is
** a caller's fault (asserted).
*/
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>

namespace hv {

template <std::size_t N, char Fill = ' '>
struct Fixtxt {
  std::array<char, N> c = [] {
    std::array<char, N> a{};
    a.fill(Fill);
    return a;
  }();

  // The default text with its first characters set to head (at most N).
  static constexpr Fixtxt with(std::string_view head) {
    Fixtxt t;
    assert(head.size() <= N);
    std::copy(head.begin(), head.end(), t.c.begin());
    return t;
  }

  static constexpr std::size_t size() { return N; }
  constexpr char* data() { return c.data(); }
  constexpr const char* data() const { return c.data(); }
  constexpr char* begin() { return c.data(); }
  constexpr char* end() { return c.data() + N; }
  constexpr const char* begin() const { return c.data(); }
  constexpr const char* end() const { return c.data() + N; }
  constexpr char& operator[](std::size_t i) { return c[i]; }
  constexpr const char& operator[](std::size_t i) const { return c[i]; }
  constexpr std::string_view view() const { return {c.data(), N}; }
  constexpr operator std::string_view() const { return view(); }

  // pos past the end throws as std::string::substr does (and so aborts:
  // no exceptions are caught); n is cut to the end.
  std::string substr(std::size_t pos = 0, std::size_t n = std::string_view::npos) const {
    return std::string(view().substr(pos, n));
  }
  std::size_t find(std::string_view s, std::size_t pos = 0) const { return view().find(s, pos); }

  // assign(n, ch): the whole text becomes ch (n must be N).
  void assign(std::size_t n, char ch) {
    assert(n == N);
    static_cast<void>(n);
    c.fill(ch);
  }
  // replace(pos, n, s): characters pos .. pos + n - 1 become s (n == s.size()).
  void replace(std::size_t pos, std::size_t n, std::string_view s) {
    assert(n == s.size() && pos + n <= N);
    static_cast<void>(n);
    std::copy(s.begin(), s.end(), c.begin() + static_cast<std::ptrdiff_t>(pos));
  }
  // Assignment from a text of exactly N characters.
  Fixtxt& operator=(std::string_view s) {
    assert(s.size() == N);
    std::copy_n(s.begin(), std::min(s.size(), N), c.begin());
    return *this;
  }
  Fixtxt() = default;
  Fixtxt(const Fixtxt&) = default;
  Fixtxt& operator=(const Fixtxt&) = default;

  friend bool operator==(const Fixtxt& a, const Fixtxt& b) { return a.c == b.c; }
  friend bool operator==(const Fixtxt& a, std::string_view b) { return a.view() == b; }
};

}  // namespace hv
