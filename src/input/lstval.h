/*
** The one walker of the value readers: a single value, or a bracketed
** list of values, read from the token stream.
**
** Every list reader of the specification language walks a value the same
** way; only its messages, what it does after some refusals, and how it
** reads one element differ.  The differences are data (Lstkind, one per
** kind of value, beside the reader that uses it); the reading of one
** element and the storing of the unset marker are the caller's hooks.
**
** The walk, for the current token t0 (the first token of the value):
**   - the end of the file: nothing is read, ok := false, no message;
**   - the opening bracket lparen: a list up to the matching closing
**     bracket (clsbrk).  "()" holds no value (refused with nulllst when
**     nulls are refused and the kind has that message).  An empty element
**     (a comma right after the bracket, after another comma, or right
**     before the closing bracket) is refused with nullelt when nulls are
**     refused, refused with the caller's message when the kind never has
**     empty values, refused with the "exceeds" message when maxn values are
**     held, and else stored as the kind's unset marker (hook `empty`).
**     Elements may be separated by blanks instead of commas.  A token that
**     cannot start an element, or that the element reader refuses as none,
**     gives the elt message with the then current token in double quotes,
**     and the rest of the list is skipped up to and including its closing
**     bracket (skpto); so does a value beyond maxn.  After a complete list
**     the token after the closing bracket is current;
**   - a token that can start a value (hook `accepts`): one value, read by
**     the hook `read` as a single value;
**   - anything else, and a single value the hook finds to be none: the
**     single message (with the token in double quotes, which is passed
**     over, unless the kind's reader consumed it or the kind keeps it).
** Every message is an ERROR with the line echoed and a caret (inpter) at
** the current token, or at the previous one for the kinds that say so.
** The acceptance convention of argval.h holds: ok starts true and is
** cleared by any refusal; on return inok := inok and ok.  When a hook
** ends the run (runctl.errflg), the walker returns at once.
*/
#pragma once

#include <cassert>
#include <string>
#include <string_view>

#include "core/runrec.h"
#include "input/inpter.h"
#include "input/lexst.h"

namespace hv {

int clsbrk(int t);  // argval.h

// What one kind of value reader says, and does where the kinds differ.
struct Lstkind {
  std::string_view single;   // refusal of the value as a whole
  bool sglquote;             // single is followed by the token in double
                             // quotes and the token is passed over (false:
                             // the element reader consumed it)
  std::string_view elt;      // refusal of a list element, the token follows
  std::string_view exceeds;  // more than maxn values: this, maxn and
                             // ", the maximum number of elements."
  std::string_view nullelt;  // an empty element when nulls are refused
  std::string_view nulllst;  // "()" when nulls are refused (empty: accepted)
  bool nullskip;             // a refused empty element ends the list
  bool fullskip;             // an empty element beyond maxn ends the list
  bool nevernull;            // an empty element is never a value: with nulls
                             // allowed it gets the caller's message
  bool atprev;               // messages at the previous token's position
  bool sglkeep;              // with sglquote: the refused token stays current
};

// What the element reader made of one element.
inline constexpr int LSTOK = 1;    // stored in slot i
inline constexpr int LSTBAD = 2;   // stored in slot i but refused (reported)
inline constexpr int LSTDROP = 3;  // refused and not stored (reported, or
                                   // already reported by the lexer)
inline constexpr int LSTNOT = 4;   // not an element: the walker reports it

// lstval: walk one value of kind k (see above).
//   lparen   in   the token type that opens a list ("(" as a rule)
//   lnull    in   empty elements (and "()" for kinds with nulllst) refused
//   maxn     in   the most values the list may hold, at least 1
//   msg      in   the caller's message, for kinds with nevernull
//   n        out  the number of values stored (slots 1 .. n)
//   ok, inok out, in/out  the acceptance convention
//   accepts(t)       true when a token of type t can start a value
//   read(i, single)  read the element at the current token into slot i
//                    (the single value when single), move past it, and
//                    return one of LSTOK .. LSTNOT
//   empty(i)         store the kind's unset marker in slot i
template <class Accepts, class Read, class Empty>
void lstval(const Lstkind& k, int lparen, bool lnull, int maxn, std::string_view msg, int& n,
            bool& ok, bool& inok, Accepts accepts, Read read, Empty empty) {
  assert(maxn >= 1);
  ok = true;
  n = 0;
  auto report = [&](std::string_view text) {
    inpter(PERROR, k.atprev ? lexst.ppos : lexst.cpos, text);
    ok = false;
  };
  auto with_token = [](std::string_view text) {
    std::string m(text);
    m.append(1, '"').append(toktext()).append(1, '"');
    return m;
  };
  auto exceeds = [&]() {
    std::string m(k.exceeds);
    m.append(std::to_string(maxn)).append(", the maximum number of elements.");
    report(m);
  };
  auto refuse_single = [&]() {
    if (k.sglquote) {
      report(with_token(k.single));
      if (!k.sglkeep) nxttok();
    } else {
      report(k.single);
    }
  };
  // An empty element; false when the rest of the list is to be skipped.
  auto empty_element = [&]() {
    if (lnull) {
      report(k.nullelt);
      return !k.nullskip;
    }
    if (k.nevernull) {
      report(msg);
      return true;
    }
    if (n >= maxn) {
      exceeds();
      return !k.fullskip;
    }
    empty(n + 1);
    if (runctl.errflg) return false;
    ++n;
    return true;
  };

  const int t0 = lexst.toktyp;
  if (t0 == TEOF) {
    ok = false;
  } else if (t0 == lparen) {
    const int close = clsbrk(lparen);
    nxttok();
    if (lexst.toktyp == close && lnull && !k.nulllst.empty()) {
      report(k.nulllst);
      nxttok();
      inok = inok && ok;
      return;
    }
    bool expect = true, comma = false;
    for (;;) {
      const int t = lexst.toktyp;
      if (t == close || t == TCOMMA) {
        const bool go_on = (t == close ? comma : expect) ? empty_element() : true;
        if (runctl.errflg) return;
        if (!go_on) {
          skpto(close);
          break;
        }
        nxttok();
        if (t == close) break;
        expect = comma = true;
        continue;
      }
      if (!accepts(t)) {
        report(with_token(k.elt));
        skpto(close);
        break;
      }
      if (n >= maxn) {
        exceeds();
        skpto(close);
        break;
      }
      const int st = read(n + 1, false);
      if (runctl.errflg) return;
      if (st == LSTNOT) {
        report(with_token(k.elt));
        skpto(close);
        break;
      }
      if (st == LSTOK || st == LSTBAD) ++n;
      if (st != LSTOK) ok = false;
      expect = comma = false;
    }
  } else if (accepts(t0)) {
    const int st = read(1, true);
    if (runctl.errflg) return;
    if (st == LSTOK) {
      n = 1;
    } else if (st == LSTNOT) {
      refuse_single();
    } else {
      ok = false;
    }
  } else {
    refuse_single();
  }
  inok = inok && ok;
}

}  // namespace hv
