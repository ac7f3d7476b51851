// Widgets per control kind: property sync, pixels from the model, native fields' input forwarded.
#include "platform/qt/control_widgets.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>

#include "platform/qt/accessible_controls.h"
#include "platform/qt/form_window.h"
#include "platform/qt/program_font.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/string_grid_widget.h"
#include "platform/qt/typing_limit.h"
#include "toolkit/button_face.h"
#include "toolkit/form.h"

namespace platform_qt {

using toolkit::Control;
using toolkit::ControlKind;
using toolkit::Prop;

namespace {

// Common binding of a control and its widget: bounds, visibility, names.
// Pixel widgets let the mouse through to the window; native fields (which
// place their caret and take typing themselves) forward their raw input to
// it. Every widget's keys reach the form before the widget acts on them
// (a pixel button holds the keyboard focus when the model gives it).
class Binding : public QObject, public toolkit::View {
 public:
  Binding(Control& control, QWidget* widget, FormWindow& window, bool native_input)
      : QObject(widget), control_(control), widget_(widget), window_(window) {
    describe_control(*widget_, control);
    if (native_input) {
      widget_->setMouseTracking(true);
    } else {
      widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    widget_->installEventFilter(this);
    control_.bind(this);
    sync(Prop::Bounds);
    sync(Prop::Visible);
    sync(Prop::Enabled);
  }
  ~Binding() override {
    if (control_.view() == this) control_.bind(nullptr);
  }

  void changed(Prop what) override {
    sync(what);
    if (on_change) on_change(what);
    announce_change(*widget_, control_, what);
  }
  std::function<void(Prop)> on_change;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != widget_) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
        window_.forward_mouse(widget_, static_cast<QMouseEvent*>(event));
        return false;
      case QEvent::ContextMenu:
        return true;  // the form's menu opens on the release instead
      case QEvent::KeyPress:
        // Keys come to the focused widget; one a child (the grid's editor)
        // left on its way up was forwarded by that child already.
        if (QApplication::focusWidget() != widget_) return false;
        return !window_.forward_key(static_cast<QKeyEvent*>(event));
      default:
        return false;
    }
  }

 private:
  void sync(Prop what) {
    switch (what) {
      case Prop::Bounds: {
        const auto& b = control_.bounds();
        widget_->setGeometry(b.left, b.top, b.width, b.height);
        break;
      }
      case Prop::Visible:
        widget_->setVisible(control_.visible());
        break;
      case Prop::Enabled:
        widget_->setEnabled(control_.enabled());
        break;
      default:
        break;
    }
  }

  Control& control_;
  QWidget* widget_;
  FormWindow& window_;
};

class ImageWidget : public QWidget {
 public:
  ImageWidget(toolkit::Image& image, QWidget* parent) : QWidget(parent), image_(image) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (image_.picture().empty()) return;
    QPainter p(this);
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), image_of(image_.picture()), r);
  }

 private:
  toolkit::Image& image_;
};

class LabelWidget : public QWidget {
 public:
  LabelWidget(toolkit::Label& label, QWidget* parent) : QWidget(parent), label_(label) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (!label_.caption().empty()) {
      p.setFont(program_font(label_.owner().font));
      p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(label_.caption()));
    }
    // A clickable mark shows the keyboard's focus on whatever lies beneath.
    if (!label_.owner().shows_focus_mark(&label_)) return;
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const toolkit::Point& dot : toolkit::focus_mark_dots(width(), height()))
      p.fillRect(dot.x, dot.y, 1, 1, Qt::black);
  }

 private:
  toolkit::Label& label_;
};

class ShapeWidget : public QWidget {
 public:
  ShapeWidget(toolkit::Shape& shape, QWidget* parent) : QWidget(parent), shape_(shape) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    toolkit::draw_shape(shape_, pixels_);
    QPainter(this).drawImage(0, 0, image_of(pixels_));
  }

 private:
  toolkit::Shape& shape_;
  toolkit::Bitmap pixels_;
};

// A speed button: the model draws the face, the caption is set in the
// program's font on top.
class SpeedButtonWidget : public QWidget {
 public:
  SpeedButtonWidget(toolkit::SpeedButton& button, FormWindow& window)
      : QWidget(&window), button_(button), window_(window) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QString caption = QString::fromStdString(button_.caption());
    p.setFont(program_font(button_.font));
    const int caption_width = caption.isEmpty() ? 0 : p.fontMetrics().horizontalAdvance(caption);
    const toolkit::Form& form = button_.owner();
    const toolkit::ButtonLook look{form.hot_control() == &button_, form.pressing(&button_),
                                   form.shows_focus_mark(&button_)};
    const toolkit::Rect text = toolkit::draw_speed_button(
        button_, look, window_.desktop().system_colors(), caption_width, face_);
    p.drawImage(0, 0, image_of(face_));
    if (text.width <= 0) return;
    p.setPen(palette().color(button_.enabled() ? QPalette::ButtonText : QPalette::Mid));
    p.drawText(QRect(text.left, text.top, text.width, text.height),
               Qt::AlignLeft | Qt::AlignVCenter, caption);
  }

 private:
  toolkit::SpeedButton& button_;
  FormWindow& window_;
  toolkit::Bitmap face_;
};

// Applies what changed; the text alone on a tick's write, so the font is
// not looked up again.
void sync_edit(toolkit::Edit& edit, QLineEdit* line, std::optional<Prop> what = std::nullopt) {
  auto is = [&](Prop p) { return !what || *what == p; };
  if (is(Prop::Text) && line->text().toStdString() != edit.text()) {
    line->setText(QString::fromStdString(edit.text()));
    // Show the start of the text, as a fresh field does, not its end.
    if (!line->hasFocus()) line->setCursorPosition(0);
  }
  // A field entered by Tab or by its dialog showing holds its text selected.
  if (what && *what == Prop::Selection) line->selectAll();
  if (is(Prop::ReadOnly)) line->setReadOnly(edit.read_only);
  if (is(Prop::Style)) {
    line->setFrame(edit.border);
    // The model gives the focus (on a press, by Tab); Qt never moves it itself.
    line->setFocusPolicy(edit.tab_stop ? Qt::TabFocus : Qt::NoFocus);
    line->setAttribute(Qt::WA_InputMethodEnabled, !edit.ime_off);
  }
  if (is(Prop::Font)) line->setFont(program_font(edit.font));
  if (is(Prop::Color)) {
    QPalette pal = line->palette();
    pal.setColor(QPalette::Base, qcolor(edit.color));
    line->setPalette(pal);
  }
  if (!what) {
    line->setTextMargins(0, 0, 0, 0);
    line->setContentsMargins(0, 0, 0, 0);
  }
}

}  // namespace

QWidget* make_control_widget(Control& control, FormWindow& window) {
  QWidget* widget = nullptr;
  Binding* binding = nullptr;
  switch (control.kind()) {
    case ControlKind::Image: {
      auto& image = static_cast<toolkit::Image&>(control);
      widget = new ImageWidget(image, &window);
      binding = new Binding(control, widget, window, false);
      binding->on_change = [widget, &image](Prop p) {
        if (p != Prop::Picture) return;
        // Only the changed part: on an idle tick the dial's block at most.
        const toolkit::Rect& r = image.changed_area();
        widget->update(r.left, r.top, r.width, r.height);
      };
      break;
    }
    case ControlKind::Label: {
      auto& label = static_cast<toolkit::Label&>(control);
      widget = new LabelWidget(label, &window);
      binding = new Binding(control, widget, window, false);
      binding->on_change = [widget](Prop) { widget->update(); };
      break;
    }
    case ControlKind::Shape: {
      widget = new ShapeWidget(static_cast<toolkit::Shape&>(control), &window);
      binding = new Binding(control, widget, window, false);
      binding->on_change = [widget](Prop) { widget->update(); };
      break;
    }
    case ControlKind::Edit: {
      auto& edit = static_cast<toolkit::Edit&>(control);
      auto* line = new QLineEdit(&window);
      line->setContextMenuPolicy(Qt::NoContextMenu);
      // Not setMaxLength: that would cut text set by code too.
      line->setValidator(new TypingLimit(edit, line));
      sync_edit(edit, line);
      QObject::connect(line, &QLineEdit::textEdited, line,
                       [&edit, &window, line](const QString& t) {
                         window.deliver([&] { edit.set_text(t.toStdString()); });
                         (void)line;
                       });
      widget = line;
      binding = new Binding(control, widget, window, true);
      binding->on_change = [&edit, line](Prop p) { sync_edit(edit, line, p); };
      break;
    }
    case ControlKind::Button: {
      auto& button = static_cast<toolkit::Button&>(control);
      auto* push = new QPushButton(QString::fromStdString(button.caption()), &window);
      push->setFont(program_font(button.owner().font));
      widget = push;
      binding = new Binding(control, widget, window, false);
      binding->on_change = [&button, push](Prop p) {
        if (p == Prop::Caption) push->setText(QString::fromStdString(button.caption()));
      };
      break;
    }
    case ControlKind::SpeedButton: {
      widget = new SpeedButtonWidget(static_cast<toolkit::SpeedButton&>(control), window);
      binding = new Binding(control, widget, window, false);
      binding->on_change = [widget](Prop) { widget->update(); };
      break;
    }
    case ControlKind::StringGrid: {
      auto* grid = new StringGridWidget(static_cast<toolkit::StringGrid&>(control), window);
      widget = grid;
      // Its mouse and keys go to the form as a native field's do, so that
      // the tooltip, which needs the mouse over the widget, still shows.
      binding = new Binding(control, widget, window, true);
      binding->on_change = [grid](Prop) { grid->sync(); };
      break;
    }
  }
  return widget;
}

}  // namespace platform_qt
