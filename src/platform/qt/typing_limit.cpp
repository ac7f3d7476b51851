// Cutting user edits at a field's typing limit, by code points.
#include "platform/qt/typing_limit.h"

#include <algorithm>

namespace platform_qt {
namespace {

int code_points(QStringView text, qsizetype from, qsizetype to) {
  int n = 0;
  for (qsizetype i = from; i < to; ++i)
    if (!(text[i].isLowSurrogate() && i > from && text[i - 1].isHighSurrogate())) ++n;
  return n;
}

// Whether `i` falls between the two halves of a surrogate pair.
bool splits_pair(QStringView text, qsizetype i) {
  return i > 0 && i < text.size() && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate();
}

}  // namespace

bool fit_to_typing_limit(const QString& before, QString& after, int& pos, int limit) {
  const int had = code_points(before, 0, before.size());
  const int allowed = std::max(limit, had);
  int excess = code_points(after, 0, after.size()) - allowed;
  if (excess <= 0) return true;

  // The inserted part: what lies between the parts both texts share.
  qsizetype prefix = 0;
  const qsizetype shorter = std::min(before.size(), after.size());
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  if (splits_pair(after, prefix)) --prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  qsizetype end = after.size() - suffix;
  if (splits_pair(after, end)) ++end;

  // Cut whole code points from the end of the inserted part.
  qsizetype start = end;
  for (; excess > 0 && start > prefix; --excess) {
    --start;
    if (splits_pair(after, start)) --start;
  }
  after.remove(start, end - start);
  if (pos >= end)
    pos -= static_cast<int>(end - start);
  else if (pos > start)
    pos = static_cast<int>(start);
  return after != before;
}

QValidator::State TypingLimit::validate(QString& input, int& pos) const {
  if (edit_.max_length <= 0) return Acceptable;
  return fit_to_typing_limit(QString::fromStdString(edit_.text()), input, pos, edit_.max_length)
             ? Acceptable
             : Invalid;
}

}  // namespace platform_qt
