// Widgets per control kind: property sync both ways and mouse relay.
#include "platform/qt/control_widgets.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/form_window.h"
#include "platform/qt/string_grid_widget.h"
#include "toolkit/form.h"

namespace qtfe {

using toolkit::Control;
using toolkit::ControlKind;
using toolkit::MouseButton;
using toolkit::Prop;

QFont program_font(const toolkit::Font& font) {
  QFont f;
  f.setFamilies(
      {QString::fromUtf8("ＭＳ Ｐゴシック"), "MS PGothic", "IPAPGothic", "Noto Sans CJK JP"});
  f.setPixelSize(font.pixel_height);
  f.setBold(font.bold);
  f.setStyleStrategy(QFont::NoAntialias);
  // A cell height counts ascent and descent: take the largest size that fits.
  if (font.cell_height)
    for (int px = font.pixel_height; px > 1 && QFontMetrics(f).height() > font.pixel_height; --px)
      f.setPixelSize(px - 1);
  return f;
}

QImage image_of(const toolkit::Bitmap& bitmap) {
  return QImage(bitmap.bytes().data(), bitmap.width(), bitmap.height(), bitmap.stride(),
                QImage::Format_RGB888);
}

static QColor qcolor(toolkit::ColorValue v) {
  const auto c = toolkit::to_rgb(v);
  return QColor(c.r, c.g, c.b);
}

static MouseButton model_button(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::Left;
  }
}

namespace {

// Common binding of a control and its widget: bounds, visibility, names, and
// the mouse events in the order the model expects (down; on release, click
// when the left button went down and up over the control, then up).
class Binding : public QObject, public toolkit::View {
 public:
  Binding(Control& control, QWidget* widget, FormWindow& window)
      : QObject(widget), control_(control), widget_(widget), window_(window) {
    widget_->setObjectName(QString::fromStdString(control.name()));
    widget_->setAccessibleName(QString::fromStdString(control.name()));
    widget_->setMouseTracking(true);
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
  }
  std::function<void(Prop)> on_change;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != widget_) return false;
    switch (event->type()) {
      // The controls take no double clicks: a second press is just a press.
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        const toolkit::MouseEvent me{model_button(e->button()), e->position().toPoint().x(),
                                     e->position().toPoint().y()};
        if (e->button() == Qt::LeftButton) pressed_ = true;
        if (control_.on_mouse_down) window_.deliver([&] { control_.on_mouse_down(me); });
        return false;
      }
      case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (window_.manual_moving()) {
          window_.manual_move_to(e->globalPosition().toPoint());
          return true;
        }
        const QPoint p = e->position().toPoint();
        if (control_.on_mouse_move) window_.deliver([&] { control_.on_mouse_move(p.x(), p.y()); });
        return false;
      }
      case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        window_.end_manual_move();
        const QPoint p = e->position().toPoint();
        const toolkit::MouseEvent me{model_button(e->button()), p.x(), p.y()};
        const bool inside = widget_->rect().contains(p);
        const bool click = e->button() == Qt::LeftButton && pressed_ && inside;
        if (e->button() == Qt::LeftButton) pressed_ = false;
        if (click && control_.enabled()) window_.deliver([&] { control_.click(); });
        if (control_.on_mouse_up) window_.deliver([&] { control_.on_mouse_up(me); });
        if (e->button() == Qt::RightButton) window_.open_popup_menu(e->globalPosition().toPoint());
        widget_->update();
        return e->button() == Qt::RightButton;
      }
      case QEvent::ContextMenu:
        return true;  // the form's menu opens on the release instead
      case QEvent::KeyPress:
        window_.preview_key(static_cast<QKeyEvent*>(event));
        return false;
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
  bool pressed_ = false;
};

class ImageWidget : public QWidget {
 public:
  ImageWidget(toolkit::Image& image, QWidget* parent) : QWidget(parent), image_(image) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (image_.picture().empty()) return;
    QPainter p(this);
    p.drawImage(0, 0, image_of(image_.picture()));
  }

 private:
  toolkit::Image& image_;
};

class LabelWidget : public QWidget {
 public:
  LabelWidget(toolkit::Label& label, QWidget* parent) : QWidget(parent), label_(label) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (label_.caption().empty()) return;
    QPainter p(this);
    p.setFont(program_font(label_.owner().font));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(label_.caption()));
  }

 private:
  toolkit::Label& label_;
};

class ShapeWidget : public QWidget {
 public:
  ShapeWidget(toolkit::Shape& shape, QWidget* parent) : QWidget(parent), shape_(shape) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), qcolor(shape_.brush));
    p.setPen(qcolor(shape_.pen));
    p.drawRect(0, 0, width() - 1, height() - 1);
  }

 private:
  toolkit::Shape& shape_;
};

// Flat speed button: a frame only while the mouse is over it, sunken while
// down or pressed; glyph strips give up, disabled, pressed and down looks.
class SpeedButtonWidget : public QWidget {
 public:
  SpeedButtonWidget(toolkit::SpeedButton& button, QWidget* parent)
      : QWidget(parent), button_(button) {
    setAttribute(Qt::WA_Hover);
  }

 protected:
  bool event(QEvent* e) override {
    switch (e->type()) {
      case QEvent::HoverEnter:
      case QEvent::HoverLeave:
        update();
        break;
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) pressing_ = true;
        update();
        break;
      case QEvent::MouseButtonRelease:
        pressing_ = false;
        update();
        break;
      default:
        break;
    }
    return QWidget::event(e);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const bool sunken = button_.down() || pressing_;
    const bool hover = underMouse() && isEnabled();
    const QColor face = palette().color(QPalette::Button);
    if (sunken)
      p.fillRect(rect(), button_.down() && !pressing_ ? face.lighter(110) : face);
    else
      p.fillRect(rect(), face);
    if (hover || sunken || !button_.flat) {
      const QColor light = palette().color(QPalette::Light);
      const QColor dark = palette().color(QPalette::Dark);
      p.setPen(sunken ? dark : light);
      p.drawLine(0, 0, width() - 1, 0);
      p.drawLine(0, 0, 0, height() - 1);
      p.setPen(sunken ? light : dark);
      p.drawLine(width() - 1, 0, width() - 1, height() - 1);
      p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
    const int shift = sunken ? 1 : 0;
    QRect content = rect().adjusted(1 + shift, 1 + shift, -1 + shift, -1 + shift);
    const auto& glyph = button_.glyph();
    QPixmap pix;
    if (!glyph.empty()) {
      const int n = button_.num_glyphs();
      const int gw = glyph.width() / n;
      int index = 0;
      if (!isEnabled() && n > 1)
        index = 1;
      else if (pressing_ && n > 2)
        index = 2;
      else if (button_.down() && n > 3)
        index = 3;
      QImage img = image_of(glyph).copy(index * gw, 0, gw, glyph.height());
      // The bottom-left pixel's colour is transparent, as glyph strips have it.
      const QRgb key = img.pixel(0, img.height() - 1);
      QImage argb = img.convertToFormat(QImage::Format_ARGB32);
      for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
          if (argb.pixel(x, y) == key) argb.setPixel(x, y, 0);
      pix = QPixmap::fromImage(argb);
    }
    const QString caption = QString::fromStdString(button_.caption());
    p.setFont(program_font(button_.font));
    const int text_w = caption.isEmpty() ? 0 : p.fontMetrics().horizontalAdvance(caption) + 4;
    const int total = (pix.isNull() ? 0 : pix.width()) + text_w;
    int x = content.left() + (content.width() - total) / 2;
    if (!pix.isNull()) {
      p.drawPixmap(x, content.top() + (content.height() - pix.height()) / 2, pix);
      x += pix.width() + 4;
    }
    if (!caption.isEmpty()) {
      p.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::Mid));
      p.drawText(QRect(x, content.top(), content.right() - x + 1, content.height()),
                 Qt::AlignLeft | Qt::AlignVCenter, caption);
    }
  }

 private:
  toolkit::SpeedButton& button_;
  bool pressing_ = false;
};

void sync_edit(toolkit::Edit& edit, QLineEdit* line) {
  if (line->text().toStdString() != edit.text()) {
    line->setText(QString::fromStdString(edit.text()));
    // Show the start of the text, as a fresh field does, not its end.
    if (!line->hasFocus()) line->setCursorPosition(0);
  }
  line->setReadOnly(edit.read_only);
  line->setFrame(edit.border);
  line->setMaxLength(edit.max_length > 0 ? edit.max_length : 32767);
  line->setFont(program_font(edit.font));
  // A read-only field outside the tab order never takes the focus, so it
  // never shows a caret.
  line->setFocusPolicy(edit.tab_stop    ? Qt::StrongFocus
                       : edit.read_only ? Qt::NoFocus
                                        : Qt::ClickFocus);
  QPalette pal = line->palette();
  pal.setColor(QPalette::Base, qcolor(edit.color));
  line->setPalette(pal);
  line->setTextMargins(0, 0, 0, 0);
  line->setContentsMargins(0, 0, 0, 0);
  line->setAttribute(Qt::WA_InputMethodEnabled, !edit.ime_off);
}

}  // namespace

QWidget* make_control_widget(Control& control, FormWindow& window) {
  QWidget* widget = nullptr;
  Binding* binding = nullptr;
  switch (control.kind()) {
    case ControlKind::Image: {
      auto& image = static_cast<toolkit::Image&>(control);
      widget = new ImageWidget(image, &window);
      binding = new Binding(control, widget, window);
      binding->on_change = [widget](Prop p) {
        if (p == Prop::Picture) widget->update();
      };
      break;
    }
    case ControlKind::Label: {
      auto& label = static_cast<toolkit::Label&>(control);
      widget = new LabelWidget(label, &window);
      binding = new Binding(control, widget, window);
      binding->on_change = [widget](Prop) { widget->update(); };
      break;
    }
    case ControlKind::Shape: {
      widget = new ShapeWidget(static_cast<toolkit::Shape&>(control), &window);
      binding = new Binding(control, widget, window);
      break;
    }
    case ControlKind::Edit: {
      auto& edit = static_cast<toolkit::Edit&>(control);
      auto* line = new QLineEdit(&window);
      line->setContextMenuPolicy(Qt::NoContextMenu);
      sync_edit(edit, line);
      QObject::connect(line, &QLineEdit::textEdited, line,
                       [&edit, &window, line](const QString& t) {
                         window.deliver([&] { edit.set_text(t.toStdString()); });
                         (void)line;
                       });
      widget = line;
      binding = new Binding(control, widget, window);
      binding->on_change = [&edit, line](Prop) { sync_edit(edit, line); };
      break;
    }
    case ControlKind::Button: {
      auto& button = static_cast<toolkit::Button&>(control);
      auto* push = new QPushButton(QString::fromStdString(button.caption()), &window);
      push->setFont(program_font(button.owner().font));
      widget = push;
      binding = new Binding(control, widget, window);
      binding->on_change = [&button, push](Prop p) {
        if (p == Prop::Caption) push->setText(QString::fromStdString(button.caption()));
      };
      break;
    }
    case ControlKind::SpeedButton: {
      widget = new SpeedButtonWidget(static_cast<toolkit::SpeedButton&>(control), &window);
      binding = new Binding(control, widget, window);
      binding->on_change = [widget](Prop) { widget->update(); };
      break;
    }
    case ControlKind::StringGrid: {
      auto* table = new StringGridWidget(static_cast<toolkit::StringGrid&>(control), window);
      widget = table;
      binding = new Binding(control, widget, window);
      binding->on_change = [table](Prop p) {
        if (p == Prop::Cells) table->sync();
      };
      break;
    }
  }
  return widget;
}

}  // namespace qtfe
