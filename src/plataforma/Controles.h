// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QColor;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

// Thin wrappers that give Qt widgets the properties the game code uses. Each property
// reads back exactly what was last written (sizes in twips), whatever Qt made of it.
namespace plataforma {

class ZonaDeClic;

class Control {
 public:
  explicit Control(QWidget* widget);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  QWidget* widget() const { return m_widget; }
  // The object name, e.g. "Pieza(7)"; a screen reader says the Spanish name the table of
  // spoken names gives it in its window, or else its caption.
  void setName(const QString& name);

  int Left() const { return m_left; }
  int Top() const { return m_top; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void setLeft(int v);
  void setTop(int v);
  void setWidth(int v);
  void setHeight(int v);
  void Move(int left, int top, int width, int height);

  bool Visible() const { return m_visible; }
  void setVisible(bool v);
  bool Enabled() const { return m_enabled; }
  void setEnabled(bool v);

  // Above its sibling controls, so it shows and takes the pointer where they overlap.
  void alFrente();
  // Paints its own background rather than letting what lies under it show through.
  void setFondoPropio(bool propio);
  // The pointer's shape over the control.
  void setPuntero(Qt::CursorShape forma);

 protected:
  // False for a control that keeps the keyboard focus while it refuses the pointer.
  virtual bool widgetFollowsEnabled() const { return true; }
  // What the control shows as its caption, for the name a screen reader says.
  void setSpokenCaption(const QString& caption);

 private:
  void place();
  void speak();
  QWidget* m_widget;
  QString m_spokenName;
  bool m_spokenWithCaption = false;
  QString m_spokenCaption;
  int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
  bool m_visible = true;
  bool m_enabled = true;
};

class Label : public Control {
 public:
  explicit Label(QWidget* parent, const QString& caption = {});
  QString Caption() const { return m_caption; }
  void setCaption(const QString& c);
  void setAlignment(Qt::Alignment a);
  void setFont(const QFont& f);
  QFont font() const;
  void setWordWrap(bool on);
  // The colour of its text.
  void setColor(const QColor& color);
  // Width and height just large enough for its caption, read back in twips.
  void ajustarAlTexto();
  // A left-button click on it, when it is enabled.
  std::function<void()> onClick;
  QLabel* label() const;

 private:
  class Clic;
  QString m_caption;
};

// The transparent click area over the board: clicks and pointer moves in twips. Disabled, it
// takes neither, but keeps the keyboard focus and its keys, so a keyboard player stays on it.
class LabelTransparente : public Control {
 public:
  explicit LabelTransparente(QWidget* parent);
  std::function<void()> onClick;
  std::function<void(double x, double y)> onMouseMove;
  // A key pressed on it (Qt::Key), enabled or not; false when it means nothing.
  std::function<bool(int key)> onKeyDown;
  // A mark round the chosen column, in twips within the area; none when no column is chosen.
  // It shows while the area has the keyboard focus or, enabled, the pointer.
  void setMarca(std::optional<QRect> marca);
  std::optional<QRect> Marca() const { return m_marca; }
  bool marcaVisible() const;
  ZonaDeClic* area() const;

 protected:
  bool widgetFollowsEnabled() const override { return false; }

 private:
  std::optional<QRect> m_marca;
};

class Image : public Control {
 public:
  Image(QWidget* parent, bool stretch);
  const QPixmap& Picture() const { return m_picture; }
  void setPicture(const QPixmap& p);
  // Where a picture smaller than the control stands in it.
  void setAlignment(Qt::Alignment a);
  // A sunken border round it, as a frame around a picture.
  void setBordeHundido(bool hundido);

 private:
  QPixmap m_picture;
};

// A mark and a bold caption side by side at the right end of a menu bar. The caption is as wide
// as the widest of the texts it will show and the mark keeps its place hidden, so the bar never
// lays itself out again. The two controls are named and shown as any other.
class MarcaConTexto {
 public:
  MarcaConTexto(QMenuBar& barra, const QStringList& textos);
  ~MarcaConTexto();
  MarcaConTexto(const MarcaConTexto&) = delete;
  MarcaConTexto& operator=(const MarcaConTexto&) = delete;
  Image& marca() const { return *m_marca; }
  Label& texto() const { return *m_texto; }

 private:
  std::unique_ptr<Image> m_marca;
  std::unique_ptr<Label> m_texto;
};

class Frame : public Control {
 public:
  Frame(QWidget* parent, const QString& caption);
  QString Caption() const { return m_caption; }
  QGroupBox* box() const;

 private:
  QString m_caption;
};

class Boton : public Control {
 public:
  Boton(QWidget* parent, const QString& caption);
  QString Caption() const { return m_caption; }
  // The button Enter presses in its window.
  void setDefault(bool on);
  // The button Escape presses in its window.
  void setCancel(bool on);
  static bool esCancelar(const QPushButton* b);
  QPushButton* button() const;
  void click();  // as a press of the button; a disabled button ignores it
  std::function<void()> onClick;

 private:
  QString m_caption;
};

class OptionButton : public Control {
 public:
  OptionButton(QWidget* parent, const QString& caption);
  bool Value() const;
  void setValue(bool v);
  QRadioButton* radio() const;
};

// Text boxes: KeyPress gets the character code by reference; setting it to 0 swallows the key.
class TextBox : public Control {
 public:
  // withList: a one-line box with a drop-down list of choices beside it.
  TextBox(QWidget* parent, bool multiLine, bool withList = false);
  ~TextBox() override;

  // A choice of the list: the text shown in the list, and what choosing it puts in the box.
  struct Choice {
    QString shown;
    QString value;
  };
  // Replaces the list; the box keeps what it holds.
  void setChoices(const QList<Choice>& choices);
  QList<Choice> choices() const;
  // As the player choosing a line of the list.
  void choose(int index);
  QComboBox* comboBox() const { return m_combo; }

  QString Text() const;
  void setText(const QString& t);
  int SelStart() const;
  void setSelStart(int pos);
  // The length of Text() without making it, CR LF counted as two.
  int longitud() const;
  // Appends at the end, whatever the caret, and leaves the caret after it with the end in view.
  // A multi-line box takes it whole: MaxLength limits what the player types.
  void anadir(const QString& texto);
  int MaxLength() const { return m_maxLength; }
  void setMaxLength(int n);  // 0: no limit
  void setLocked(bool readOnly);
  void setAlignment(Qt::Alignment a);
  // A one-line box has no scroll bars; these are a multi-line box's.
  void setScrollBars(Qt::ScrollBarPolicy vertical, Qt::ScrollBarPolicy horizontal);
  // A text the box would hold after an edit (typed, pasted, dropped) that acepta refuses is not
  // let in. One-line boxes only.
  void setValidator(std::function<bool(const QString&)> acepta);

  // Sends a key as a typed character through the same path as the keyboard (tests, tools).
  void typeKey(int keyAscii);
  void typeText(const QString& text);

  std::function<void(int& keyAscii)> onKeyPress;
  std::function<void()> onClick;
  // After every change of the text, by the player or by setText.
  std::function<void(const QString& texto)> onChange;

  QLineEdit* lineEdit() const { return m_line; }
  QPlainTextEdit* textEdit() const;

 private:
  class Filter;
  class Editor;
  void insertTyped(const QString& s);
  QLineEdit* m_line = nullptr;
  QComboBox* m_combo = nullptr;
  Editor* m_multi = nullptr;
  Filter* m_filter = nullptr;
  QMetaObject::Connection m_cambios;
  int m_maxLength = 0;
};

class MenuItem {
 public:
  explicit MenuItem(QAction* action);
  QString Caption() const { return m_caption; }
  void setCaption(const QString& c);
  bool Checked() const { return m_checked; }
  void setChecked(bool c);
  // An option that is on or off (or one of a group): checkable ticked or not, so a screen
  // reader tells its state either way.
  void makeCheckable();
  bool Enabled() const { return m_enabled; }
  void setEnabled(bool e);
  bool Visible() const { return m_visible; }
  void setVisible(bool v);
  QAction* action() const { return m_action; }
  void click();  // as a choice from the menu; a disabled item ignores it
  std::function<void()> onClick;

 private:
  QAction* m_action;
  QString m_caption;
  bool m_checked = false;
  bool m_checkable = false;
  bool m_enabled = true;
  bool m_visible = true;
};

class Timer {
 public:
  Timer(QObject* parent, int intervalMs);
  ~Timer();
  int Interval() const { return m_interval; }
  void setInterval(int ms);
  bool Enabled() const { return m_enabled; }
  void setEnabled(bool e);
  void setName(const QString& name);
  void fire();  // one tick, as the timer would
  std::function<void()> onTimer;
  QTimer* timer() const { return m_timer; }

 private:
  QTimer* m_timer;
  int m_interval;
  bool m_enabled = false;
};

// Names a control (see Control::setName) and places it, in twips.
template <typename T>
std::unique_ptr<T> placed(std::unique_ptr<T> c, const QString& name, int left, int top, int width, int height) {
  c->setName(name);
  c->Move(left, top, width, height);
  return c;
}

// A control built inside a frame, with the arguments its constructor takes after the parent.
template <class T, class... A>
std::unique_ptr<T> dentro(Frame& marco, A&&... a) {
  return std::make_unique<T>(marco.widget(), std::forward<A>(a)...);
}

// Items of which one at a time is ticked: each becomes checkable, and assistive technology
// hears them as one group of options. The group belongs to dueno.
void agrupar(std::initializer_list<MenuItem*> items, QObject* dueno);

// Tab goes from each control to the next, in this order.
void ordenDeTabulacion(std::initializer_list<const Control*> orden);

// A window's own control, menu item or timer by its name, as a test or a tool finds what it
// drives; the controls of the window's dialogs are theirs, not its. Null when there is none.
Control* controlDe(const QWidget& ventana, const QString& nombre);
MenuItem* menuDe(const QWidget& ventana, const QString& nombre);
Timer* temporizadorDe(const QWidget& ventana, const QString& nombre);
// The same, null unless the control is of that kind.
template <typename T>
T* buscar(const QWidget& ventana, const QString& nombre) {
  return dynamic_cast<T*>(controlDe(ventana, nombre));
}

}  // namespace plataforma
