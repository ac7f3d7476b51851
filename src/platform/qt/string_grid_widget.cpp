// The string grid's pixels and texts from the model, and its in-place editor as a QLineEdit.
#include "platform/qt/string_grid_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "platform/qt/accessible_grid.h"
#include "platform/qt/form_window.h"
#include "platform/qt/program_font.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_services.h"
#include "toolkit/grid_face.h"

namespace platform_qt {

namespace {

QRect qrect(const toolkit::Rect& r) {
  return QRect(r.left, r.top, r.width, r.height);
}

// Left in the box after the margin, centred from top to bottom, cut at the
// clip and never elided: the layouts' column widths are made for whole texts.
void draw_grid_text(QPainter& p, const toolkit::GridText& t) {
  p.setClipRect(qrect(t.clip));
  p.setPen(qcolor(t.color));
  const QRect room(t.box.left + toolkit::kGridTextMargin, t.box.top,
                   std::max(t.box.width - toolkit::kGridTextMargin, 0), t.box.height);
  p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
             QString::fromStdString(t.text));
}

}  // namespace

StringGridWidget::StringGridWidget(toolkit::StringGrid& grid, FormWindow& window)
    : QWidget(&window), grid_(grid), window_(window) {
  describe_grid(*this, grid_);
  sync();
}

void StringGridWidget::sync() {
  setToolTip(QString::fromStdString(grid_.hint));
  // Focusable for screen readers; Qt never moves the focus here by itself
  // (the window takes Tab away from it), the model's focus does.
  setFocusPolicy(grid_.tab_stop ? Qt::TabFocus : Qt::NoFocus);
  if (grid_.editing()) {
    if (!editor_) open_editor();
    editor_->setGeometry(qrect(grid_.editor_rect()));
    editor_->setFont(program_font(grid_.font));
    // The model may put text in itself (typing on the grid opens the editor
    // with the typed character); the caret goes to the end then.
    const QString text = QString::fromStdString(grid_.edit_text());
    if (editor_->text() != text) editor_->setText(text);
  } else if (editor_) {
    close_editor();
  }
  if (grid_.focused() && QApplication::focusWidget() == this && grid_.current() != announced_) {
    announced_ = grid_.current();
    announce_current_cell(*this);
  }
  update();
}

void StringGridWidget::open_editor() {
  editor_ = new QLineEdit(this);
  editor_->setObjectName("GridEditor");
  // A screen reader names the field after its column's header.
  if (grid_.fixed_rows > 0)
    editor_->setAccessibleName(QString::fromStdString(grid_.cell(grid_.edit_col(), 0)));
  editor_->setFrame(false);
  editor_->setTextMargins(0, 0, 0, 0);
  editor_->setContentsMargins(0, 0, 0, 0);
  editor_->setContextMenuPolicy(Qt::NoContextMenu);
  editor_->setText(QString::fromStdString(grid_.edit_text()));
  editor_->installEventFilter(this);
  QObject::connect(editor_, &QLineEdit::textChanged, this, [this](const QString& text) {
    window_.deliver([&] { grid_.set_edit_text(text.toStdString()); });
  });
  editor_->show();
  // Asked for the focus, the grid hands it to its editor.
  setFocusProxy(editor_);
  if (grid_.focused()) setFocus(Qt::OtherFocusReason);
}

void StringGridWidget::close_editor() {
  QLineEdit* editor = std::exchange(editor_, nullptr);
  setFocusProxy(nullptr);
  if (grid_.focused()) setFocus(Qt::OtherFocusReason);
  editor->removeEventFilter(this);
  editor->disconnect(this);
  editor->hide();
  // Not at once: the editor may be inside its own key event now.
  editor->deleteLater();
}

void StringGridWidget::paintEvent(QPaintEvent*) {
  const std::vector<toolkit::GridText> texts =
      toolkit::draw_string_grid(grid_, window_.desktop().system_colors(), pixels_);
  QPainter p(this);
  p.drawImage(0, 0, image_of(pixels_));
  p.setFont(program_font(grid_.font));
  for (const toolkit::GridText& t : texts) draw_grid_text(p, t);
}

bool StringGridWidget::eventFilter(QObject* watched, QEvent* event) {
  // The editor's keys reach the model first: Enter, Escape, the arrows up
  // and down and Tab are the grid's or the form's, the rest are typing.
  if (watched == editor_ && event->type() == QEvent::KeyPress)
    return !window_.forward_key(static_cast<QKeyEvent*>(event));
  return false;
}

void StringGridWidget::mousePressEvent(QMouseEvent* event) {
  event->accept();
}
void StringGridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
}
void StringGridWidget::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
}
void StringGridWidget::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
}
void StringGridWidget::wheelEvent(QWheelEvent* event) {
  window_.forward_wheel(this, event);
}
void StringGridWidget::keyPressEvent(QKeyEvent* event) {
  event->accept();
}

}  // namespace platform_qt
