// A field's typing limit: what the user types or pastes is cut at it; text set by code stays whole.
#pragma once

#include <QValidator>

#include "toolkit/controls.h"

namespace platform_qt {

// Fits an edit of `before` (which `after` replaces) to `limit` code points:
// an edit may leave no more than the limit, or than `before` held when that
// was longer. What does not fit is cut from the end of the inserted part;
// `pos` (the caret) follows. Returns false when nothing inserted fits.
bool fit_to_typing_limit(const QString& before, QString& after, int& pos, int limit);

// Qt's own maximum length also cuts text set by code, so the limit is a
// validator instead: QLineEdit validates user edits only against it, and the
// model's text, which still holds the text before the edit, says where the
// edit started from. Code-set text is the model's text, so it always fits.
class TypingLimit : public QValidator {
 public:
  TypingLimit(const toolkit::Edit& edit, QObject* parent) : QValidator(parent), edit_(edit) {}
  State validate(QString& input, int& pos) const override;

 private:
  const toolkit::Edit& edit_;
};

}  // namespace platform_qt
