// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/Controles.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QValidator>
#include <algorithm>

#include "plataforma/Accesible.h"
#include "plataforma/ZonaDeClic.h"
#include "modelo/Cp1252.h"
#include "plataforma/NombresHablados.h"
#include "plataforma/Twips.h"
#include "modelo/Textos.h"

namespace plataforma {

// ---- ZonaDeClic

ZonaDeClic::ZonaDeClic(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::TabFocus);
}

void ZonaDeClic::keyPressEvent(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::NoModifier && keyPressed && keyPressed(e->key())) {
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

void ZonaDeClic::setMarca(const QRect& marca) {
  if (marca == m_marca) return;
  m_marca = marca;
  update();
}

bool ZonaDeClic::marcaVisible() const { return !m_marca.isEmpty() && (hasFocus() || (isEnabled() && underMouse())); }

void ZonaDeClic::enterEvent(QEnterEvent* e) {
  QWidget::enterEvent(e);
  update();
}

void ZonaDeClic::leaveEvent(QEvent* e) {
  QWidget::leaveEvent(e);
  update();
}

void ZonaDeClic::paintEvent(QPaintEvent*) {
  // Nothing of its own to show but where the keyboard is and the column it would drop into.
  QPainter p(this);
  if (marcaVisible()) {
    // Light with a dark edge, so that it reads on every skin's board.
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const QRectF borde = QRectF(m_marca).adjusted(2, 2, -2, -2);
    p.setPen(QPen(Qt::black, 4));
    p.drawRoundedRect(borde, 6, 6);
    p.setPen(QPen(Qt::white, 2));
    p.drawRoundedRect(borde, 6, 6);
  }
  if (!hasFocus()) return;
  p.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(palette().color(QPalette::Highlight), 2, Qt::DotLine);
  p.setPen(pen);
  p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void ZonaDeClic::mouseMoveEvent(QMouseEvent* e) {
  if (moved) moved(plataforma::twips::fromPixels(e->position().x()), plataforma::twips::fromPixels(e->position().y()));
}

void ZonaDeClic::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) m_pressed = true;
  // The pointer position at the press counts, as a move would.
  if (moved) moved(plataforma::twips::fromPixels(e->position().x()), plataforma::twips::fromPixels(e->position().y()));
}

void ZonaDeClic::mouseReleaseEvent(QMouseEvent* e) {
  const bool was = m_pressed;
  m_pressed = false;
  if (was && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && clicked) clicked();
}

// ---- Control

namespace {
constexpr const char* kControl = "zafrenaControl";
constexpr const char* kTimer = "zafrenaTimer";
}  // namespace

Control::Control(QWidget* widget) : m_widget(widget) {
  m_widget->setProperty(kControl, QVariant::fromValue(static_cast<void*>(this)));
}

void Control::setName(const QString& name) {
  m_widget->setObjectName(name);
  const NombreHablado hablado = nombreHablado(m_widget->window()->objectName(), name);
  m_spokenName = hablado.nombre;
  m_spokenWithCaption = hablado.conTexto;
  if (hablado.oculto) ocultarAccesible(m_widget);
  if (!hablado.descripcion.isEmpty()) m_widget->setAccessibleDescription(hablado.descripcion);
  speak();
}

void Control::setSpokenCaption(const QString& caption) {
  m_spokenCaption = caption;
  speak();
}

void Control::speak() {
  // A caption as it is read: no access-key mark, no colon at its end, no blanks around it.
  QString caption = m_spokenCaption;
  caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  caption.remove(QLatin1Char('&'));
  caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  caption = caption.trimmed();
  if (caption.endsWith(QLatin1Char(':'))) caption = caption.chopped(1).trimmed();
  QString name = m_spokenName;
  if (name.isEmpty()) name = caption;
  else if (m_spokenWithCaption && !caption.isEmpty()) name += QStringLiteral(": ") + caption;
  // Each change of the name is an event for assistive technology: only real ones.
  if (name != m_widget->accessibleName()) m_widget->setAccessibleName(name);
}

void Control::place() { m_widget->setGeometry(plataforma::twips::toPixels(m_left, m_top, m_width, m_height)); }
void Control::setLeft(int v) { m_left = v; place(); }
void Control::setTop(int v) { m_top = v; place(); }
void Control::setWidth(int v) { m_width = v; place(); }
void Control::setHeight(int v) { m_height = v; place(); }
void Control::Move(int left, int top, int width, int height) {
  m_left = left;
  m_top = top;
  m_width = width;
  m_height = height;
  place();
}

void Control::setVisible(bool v) {
  m_visible = v;
  m_widget->setVisible(v);
}

void Control::setEnabled(bool v) {
  m_enabled = v;
  if (widgetFollowsEnabled()) m_widget->setEnabled(v);
}

void Control::alFrente() { m_widget->raise(); }
void Control::setFondoPropio(bool propio) { m_widget->setAutoFillBackground(propio); }
void Control::setPuntero(Qt::CursorShape forma) { m_widget->setCursor(forma); }

// ---- Label

// A left-button release over the label is its click.
class Label::Clic : public QObject {
 public:
  explicit Clic(Label* label) : QObject(label->widget()), m_label(label) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
    if (!m_label->onClick || !m_label->Enabled()) return false;
    m_label->onClick();
    return true;
  }

 private:
  Label* m_label;
};

Label::Label(QWidget* parent, const QString& caption) : Control(new QLabel(parent)) {
  // Captions may hold text from the peer: never markup.
  label()->setTextFormat(Qt::PlainText);
  label()->installEventFilter(new Clic(this));
  setCaption(caption);
}

QLabel* Label::label() const { return static_cast<QLabel*>(widget()); }

void Label::setCaption(const QString& c) {
  m_caption = c;
  label()->setText(c);
  setSpokenCaption(c);
}

void Label::setAlignment(Qt::Alignment a) { label()->setAlignment(a); }
void Label::setFont(const QFont& f) { label()->setFont(f); }
QFont Label::font() const { return label()->font(); }
void Label::setWordWrap(bool on) { label()->setWordWrap(on); }

void Label::setColor(const QColor& color) {
  QPalette p = label()->palette();
  p.setColor(QPalette::WindowText, color);
  label()->setPalette(p);
}

void Label::ajustarAlTexto() {
  const QSize size = label()->sizeHint();
  setWidth(static_cast<int>(plataforma::twips::fromPixels(size.width())));
  setHeight(static_cast<int>(plataforma::twips::fromPixels(size.height())));
}

// ---- LabelTransparente

LabelTransparente::LabelTransparente(QWidget* parent) : Control(new ZonaDeClic(parent)) {
  area()->clicked = [this] {
    if (Enabled() && onClick) onClick();
  };
  area()->moved = [this](double x, double y) {
    if (Enabled() && onMouseMove) onMouseMove(x, y);
  };
  area()->keyPressed = [this](int key) { return onKeyDown && onKeyDown(key); };
}

ZonaDeClic* LabelTransparente::area() const { return static_cast<ZonaDeClic*>(widget()); }

void LabelTransparente::setMarca(std::optional<QRect> marca) {
  m_marca = marca;
  area()->setMarca(marca ? plataforma::twips::toPixels(marca->x(), marca->y(), marca->width(), marca->height()) : QRect());
}

bool LabelTransparente::marcaVisible() const { return area()->marcaVisible(); }

// ---- Image

namespace {

// A disabled picture control still shows its picture as it is; QLabel would grey it out.
class PictureLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    const QPixmap pm = pixmap();
    if (pm.isNull()) return;
    QPainter painter(this);
    const QRect area = contentsRect();
    if (hasScaledContents()) {
      painter.drawPixmap(area, pm);
    } else {
      const QSize size = pm.deviceIndependentSize().toSize();
      painter.drawPixmap(QStyle::alignedRect(layoutDirection(), alignment(), size, area), pm);
    }
  }
};

}  // namespace

Image::Image(QWidget* parent, bool stretch) : Control(new PictureLabel(parent)) {
  auto* l = static_cast<QLabel*>(widget());
  l->setScaledContents(stretch);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Image::setPicture(const QPixmap& p) {
  m_picture = p;
  static_cast<QLabel*>(widget())->setPixmap(p);
}

void Image::setAlignment(Qt::Alignment a) { static_cast<QLabel*>(widget())->setAlignment(a); }

void Image::setBordeHundido(bool hundido) {
  static_cast<QLabel*>(widget())->setFrameStyle(hundido ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
}

// ---- MarcaConTexto

MarcaConTexto::MarcaConTexto(QMenuBar& barra, const QStringList& textos) {
  auto* esquina = new QWidget(&barra);
  auto* fila = new QHBoxLayout(esquina);
  fila->setContentsMargins(0, 0, twips::toPixels(120), 0);
  m_marca = std::make_unique<Image>(esquina, true);
  m_marca->widget()->setFixedSize(twips::toPixels(240, 240));
  QSizePolicy guardaSitio = m_marca->widget()->sizePolicy();
  guardaSitio.setRetainSizeWhenHidden(true);
  m_marca->widget()->setSizePolicy(guardaSitio);
  m_texto = std::make_unique<Label>(esquina);
  QFont negrita = m_texto->font();
  negrita.setBold(true);
  m_texto->setFont(negrita);
  const QFontMetrics medida(negrita);
  int ancho = 0;
  for (const QString& t : textos) ancho = std::max(ancho, medida.horizontalAdvance(t));
  m_texto->widget()->setMinimumWidth(ancho);
  fila->addWidget(m_marca->widget());
  fila->addWidget(m_texto->widget());
  barra.setCornerWidget(esquina, Qt::TopRightCorner);
}

MarcaConTexto::~MarcaConTexto() = default;

// ---- Frame

namespace {

// A frame as the game's windows were drawn: its etched border runs through the middle of the
// caption, so the controls placed under the caption stand inside the border, not on it.
class Marco : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QFontMetrics fm = fontMetrics();
    const int medio = title().isEmpty() ? 0 : fm.height() / 2;
    const QRect borde = rect().adjusted(0, medio, -1, -1);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(borde.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(borde.adjusted(1, 1, 0, 0));
    if (title().isEmpty()) return;
    const QRect texto(fm.averageCharWidth(), 0, fm.horizontalAdvance(title()), fm.height());
    p.fillRect(texto, palette().color(backgroundRole()));
    style()->drawItemText(&p, texto, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                          title(), QPalette::WindowText);
  }
};

}  // namespace

Frame::Frame(QWidget* parent, const QString& caption) : Control(new Marco(caption, parent)), m_caption(caption) {
  setSpokenCaption(caption);
}

QGroupBox* Frame::box() const { return static_cast<QGroupBox*>(widget()); }

// ---- Boton

Boton::Boton(QWidget* parent, const QString& caption) : Control(new QPushButton(caption, parent)), m_caption(caption) {
  setSpokenCaption(caption);
  QObject::connect(button(), &QPushButton::clicked, [this] {
    if (onClick) onClick();
  });
}

QPushButton* Boton::button() const { return static_cast<QPushButton*>(widget()); }

void Boton::setDefault(bool on) { button()->setDefault(on); }

namespace {
constexpr const char* kCancelar = "zafrenaCancelar";
}  // namespace

void Boton::setCancel(bool on) { button()->setProperty(kCancelar, on); }

bool Boton::esCancelar(const QPushButton* b) { return b->property(kCancelar).toBool(); }

void Boton::click() {
  if (Enabled() && onClick) onClick();
}

// ---- OptionButton

OptionButton::OptionButton(QWidget* parent, const QString& caption) : Control(new QRadioButton(caption, parent)) {
  setSpokenCaption(caption);
  // The layout leaves the text little room beside the round mark.
  radio()->setStyleSheet(QStringLiteral("QRadioButton { spacing: 2px; }"));
}

QRadioButton* OptionButton::radio() const { return static_cast<QRadioButton*>(widget()); }
bool OptionButton::Value() const { return radio()->isChecked(); }
void OptionButton::setValue(bool v) { radio()->setChecked(v); }

// ---- TextBox

namespace {

int keyAsciiOf(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
  }
  const QString t = e->text();
  if (t.size() != 1) return -1;
  const QByteArray b = modelo::cp1252::encode(t);
  const int code = static_cast<unsigned char>(b.at(0));
  if (code == '?' && t != QStringLiteral("?")) return -1;
  return code;
}

}  // namespace

// The multi-line editor. Its length limit holds for every way text gets in: typed keys, keys
// the game does not see, paste (keys, context menu), drop and an input method. Lengths count
// a line break as two characters, as Text() does.
class TextBox::Editor : public QPlainTextEdit {
 public:
  Editor(QWidget* parent, const int& maxLength) : QPlainTextEdit(parent), m_maxLength(maxLength) {}

  // What of text fits in place of the selection.
  QString fitting(const QString& text) const {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (m_maxLength <= 0) return plain;
    int room = m_maxLength - counted(toPlainText()) + counted(textCursor().selectedText());
    qsizetype keep = 0;
    for (; keep < plain.size(); ++keep) {
      room -= plain.at(keep) == QLatin1Char('\n') ? 2 : 1;
      if (room < 0) break;
    }
    return plain.left(keep);
  }

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    if (!source->hasText()) return;
    const QString text = fitting(source->text());
    if (!text.isEmpty()) insertPlainText(text);
  }

  void inputMethodEvent(QInputMethodEvent* e) override {
    const QString text = fitting(e->commitString());
    if (text.size() == e->commitString().size()) {
      QPlainTextEdit::inputMethodEvent(e);
      return;
    }
    QInputMethodEvent cut(e->preeditString(), e->attributes());
    cut.setCommitString(text, e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
  }

  void keyPressEvent(QKeyEvent* e) override {
    const QString t = e->text();
    const bool printable = !t.isEmpty() && t.at(0).isPrint();
    if (printable && !(e->modifiers() & Qt::ControlModifier) && fitting(t).size() < t.size()) {
      e->accept();
      return;
    }
    QPlainTextEdit::keyPressEvent(e);
  }

 private:
  static int counted(const QString& s) {
    int n = static_cast<int>(s.size());
    for (QChar c : s) {
      if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator) ++n;
    }
    return n;
  }

  const int& m_maxLength;
};

class TextBox::Filter : public QObject {
 public:
  explicit Filter(TextBox* box) : QObject(box->widget()), m_box(box) {}

 protected:
  bool eventFilter(QObject*, QEvent* ev) override {
    if (ev->type() == QEvent::KeyPress) {
      auto* ke = static_cast<QKeyEvent*>(ev);
      if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
      int code = keyAsciiOf(ke);
      if (code < 0) return false;  // navigation keys and the like reach the editor untouched
      if (m_box->onKeyPress) m_box->onKeyPress(code);
      if (code == 0) return true;
      if (code == 8) return false;
      if (code == 9) return false;  // Tab moves the focus as usual
      if (code == 13 || code == 27) {
        // A one-line box has no use for them: its window's buttons take them, as in a dialog.
        if (!m_box->m_multi) QCoreApplication::sendEvent(m_box->widget()->window(), ke);
        return true;
      }
      m_box->insertTyped(QString(modelo::cp1252::toUnicode(static_cast<unsigned char>(code))));
      return true;
    }
    if (ev->type() == QEvent::MouseButtonRelease) {
      if (m_box->onClick) m_box->onClick();
    }
    return false;
  }

 private:
  TextBox* m_box;
};

namespace {

// A line of a drop-down list: it shows one text, and choosing it edits in another.
class Eleccion : public QStandardItem {
 public:
  Eleccion(const QString& shown, const QString& value) : QStandardItem(shown), m_value(value) {
    setEditable(false);
  }
  QVariant data(int role) const override {
    // An editable combo box fills its line with the edit role of the chosen line.
    if (role == Qt::EditRole) return m_value;
    return QStandardItem::data(role);
  }

 private:
  QString m_value;
};

}  // namespace

TextBox::TextBox(QWidget* parent, bool multiLine, bool withList)
    : Control(multiLine  ? static_cast<QWidget*>(new Editor(parent, m_maxLength))
              : withList ? static_cast<QWidget*>(new QComboBox(parent))
                         : static_cast<QWidget*>(new QLineEdit(parent))) {
  if (withList && !multiLine) {
    m_combo = static_cast<QComboBox*>(widget());
    m_combo->setEditable(true);
    // Typing stays as in a plain box: no completion from the list, nothing added to it.
    m_combo->setCompleter(nullptr);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setModel(new QStandardItemModel(m_combo));
    m_line = m_combo->lineEdit();
  } else if (multiLine) {
    m_multi = static_cast<Editor*>(widget());
    m_multi->setTabChangesFocus(true);
    m_multi->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_multi->setUndoRedoEnabled(false);
  } else {
    m_line = static_cast<QLineEdit*>(widget());
  }
  if (m_line) {
    m_cambios = QObject::connect(m_line, &QLineEdit::textChanged, [this](const QString& t) {
      if (onChange) onChange(t);
    });
  } else {
    m_cambios = QObject::connect(m_multi, &QPlainTextEdit::textChanged, [this] {
      if (onChange) onChange(Text());
    });
  }
  m_filter = new Filter(this);
  widget()->installEventFilter(m_filter);
  // Keys sent to the line inside the combo box itself come this way.
  if (m_combo) m_line->installEventFilter(m_filter);
  if (m_multi) m_multi->viewport()->installEventFilter(m_filter);
}

// The editor may outlive the box while its window goes.
TextBox::~TextBox() { QObject::disconnect(m_cambios); }

QPlainTextEdit* TextBox::textEdit() const { return m_multi; }

void TextBox::setChoices(const QList<Choice>& choices) {
  if (!m_combo) return;
  const QString text = m_line->text();
  const int cursor = m_line->cursorPosition();
  auto* model = static_cast<QStandardItemModel*>(m_combo->model());
  {
    const QSignalBlocker quiet(m_combo);
    model->clear();
    for (const Choice& c : choices) model->appendRow(new Eleccion(c.shown, c.value));
    // No line stays chosen, so a line that goes never changes what the box holds.
    m_combo->setCurrentIndex(-1);
  }
  m_line->setText(text);
  m_line->setCursorPosition(cursor);
}

QList<TextBox::Choice> TextBox::choices() const {
  QList<Choice> out;
  if (!m_combo) return out;
  for (int i = 0; i < m_combo->count(); ++i)
    out.append({m_combo->itemData(i, Qt::DisplayRole).toString(), m_combo->itemData(i, Qt::EditRole).toString()});
  return out;
}

void TextBox::choose(int index) {
  if (!m_combo || index < 0 || index >= m_combo->count()) return;
  m_combo->setCurrentIndex(index);
}

QString TextBox::Text() const {
  if (m_line) return m_line->text();
  // The editor keeps paragraphs apart with '\n'; the game's line end is CR LF.
  QString t = m_multi->toPlainText();
  t.replace(QLatin1Char('\n'), modelo::kSalto);
  return t;
}

void TextBox::setText(const QString& t) {
  QString shown = t;
  if (m_maxLength > 0 && shown.size() > m_maxLength) shown.truncate(m_maxLength);
  if (m_line) {
    m_line->setText(shown);
    m_line->setCursorPosition(0);
    return;
  }
  shown.replace(modelo::kSalto, QStringLiteral("\n"));
  m_multi->setPlainText(shown);
  QTextCursor c = m_multi->textCursor();
  c.movePosition(QTextCursor::Start);
  m_multi->setTextCursor(c);
}

int TextBox::SelStart() const {
  if (m_line) return m_line->cursorPosition();
  // Positions count CR LF as two characters, as Text() does.
  const int pos = m_multi->textCursor().position();
  const QString before = m_multi->toPlainText().left(pos);
  return pos + static_cast<int>(before.count(QLatin1Char('\n')));
}

void TextBox::setSelStart(int pos) {
  if (m_line) {
    m_line->setCursorPosition(pos);
    return;
  }
  const QString text = m_multi->toPlainText();
  int plain = 0;
  int counted = 0;
  while (plain < text.size() && counted < pos) {
    counted += text.at(plain) == QLatin1Char('\n') ? 2 : 1;
    ++plain;
  }
  QTextCursor c = m_multi->textCursor();
  c.setPosition(plain);
  m_multi->setTextCursor(c);
  m_multi->ensureCursorVisible();
  if (plain >= text.size()) m_multi->verticalScrollBar()->setValue(m_multi->verticalScrollBar()->maximum());
}

int TextBox::longitud() const {
  if (m_line) return static_cast<int>(m_line->text().size());
  const QTextDocument* doc = m_multi->document();
  // Each paragraph break is one character in the editor and CR LF in the text.
  return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

void TextBox::anadir(const QString& texto) {
  if (m_line) {
    m_line->setText(m_line->text() + texto);
    m_line->setCursorPosition(static_cast<int>(m_line->text().size()));
    return;
  }
  QString plain = texto;
  plain.replace(modelo::kSalto, QStringLiteral("\n"));
  plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // At the end of the document, not at the caret: the player may have clicked anywhere.
  QTextCursor c = m_multi->textCursor();
  c.movePosition(QTextCursor::End);
  c.insertText(plain);
  // The caret after the last character, without walking the text.
  m_multi->setTextCursor(c);
  m_multi->ensureCursorVisible();
  m_multi->verticalScrollBar()->setValue(m_multi->verticalScrollBar()->maximum());
}

void TextBox::setMaxLength(int n) {
  m_maxLength = n;
  if (m_line) m_line->setMaxLength(n > 0 ? n : 32767);
}

void TextBox::setLocked(bool readOnly) {
  if (m_line) m_line->setReadOnly(readOnly);
  else m_multi->setReadOnly(readOnly);
}

void TextBox::setAlignment(Qt::Alignment a) {
  if (m_line) {
    m_line->setAlignment(a);
    return;
  }
  QTextOption option = m_multi->document()->defaultTextOption();
  option.setAlignment(a);
  m_multi->document()->setDefaultTextOption(option);
}

void TextBox::setScrollBars(Qt::ScrollBarPolicy vertical, Qt::ScrollBarPolicy horizontal) {
  if (!m_multi) return;
  m_multi->setVerticalScrollBarPolicy(vertical);
  m_multi->setHorizontalScrollBarPolicy(horizontal);
}

namespace {

// Qt asks it of every edit, pastes and drops included; a refused text never gets in.
class Aceptacion : public QValidator {
 public:
  Aceptacion(QObject* parent, std::function<bool(const QString&)> acepta)
      : QValidator(parent), m_acepta(std::move(acepta)) {}
  State validate(QString& texto, int&) const override { return m_acepta(texto) ? Acceptable : Invalid; }

 private:
  std::function<bool(const QString&)> m_acepta;
};

}  // namespace

void TextBox::setValidator(std::function<bool(const QString&)> acepta) {
  if (!m_line) return;
  m_line->setValidator(acepta ? new Aceptacion(m_line, std::move(acepta)) : nullptr);
}

void TextBox::insertTyped(const QString& s) {
  if (m_line) {
    if (m_line->isReadOnly()) return;
    m_line->insert(s);
    return;
  }
  if (m_multi->isReadOnly()) return;
  const QString fits = m_multi->fitting(s);
  if (!fits.isEmpty()) m_multi->insertPlainText(fits);
}

void TextBox::typeKey(int keyAscii) {
  int code = keyAscii;
  if (onKeyPress) onKeyPress(code);
  if (code == 0 || code == 13 || code == 9 || code == 27) return;
  if (code == 8) {
    if (m_line) m_line->backspace();
    else m_multi->textCursor().deletePreviousChar();
    return;
  }
  insertTyped(QString(modelo::cp1252::toUnicode(static_cast<unsigned char>(code))));
}

void TextBox::typeText(const QString& text) {
  const QByteArray bytes = modelo::cp1252::encode(text);
  for (char b : bytes) typeKey(static_cast<unsigned char>(b));
}

// ---- MenuItem

namespace {
constexpr const char* kMenuItem = "zafrenaMenuItem";
}  // namespace

MenuItem::MenuItem(QAction* action) : m_action(action), m_caption(action->text()) {
  // Only a ticked item is checkable, so unticked items show no empty tick box; options that
  // are on or off are made checkable for good.
  m_action->setCheckable(false);
  m_action->setProperty(kMenuItem, QVariant::fromValue(static_cast<void*>(this)));
  QObject::connect(m_action, &QAction::triggered, [this] {
    // Qt flips a checkable item by itself, and in a group the one ticked before; the game
    // decides every tick.
    if (QActionGroup* g = m_action->actionGroup()) {
      for (QAction* a : g->actions()) {
        if (auto* item = static_cast<MenuItem*>(a->property(kMenuItem).value<void*>())) a->setChecked(item->m_checked);
      }
    } else if (m_action->isCheckable()) {
      m_action->setChecked(m_checked);
    }
    if (onClick) onClick();
  });
}

void MenuItem::setCaption(const QString& c) {
  m_caption = c;
  // A separator's caption is "-"; as text Qt would print it on the line.
  if (!m_action->isSeparator()) m_action->setText(c);
}
void MenuItem::setChecked(bool c) {
  m_checked = c;
  if (m_action->isSeparator()) return;
  m_action->setCheckable(c || m_checkable);
  m_action->setChecked(c);
}
void MenuItem::makeCheckable() {
  m_checkable = true;
  m_action->setCheckable(true);
  m_action->setChecked(m_checked);
}
void MenuItem::setEnabled(bool e) {
  m_enabled = e;
  m_action->setEnabled(e);
}
void MenuItem::setVisible(bool v) {
  m_visible = v;
  m_action->setVisible(v);
}
void MenuItem::click() {
  if (m_enabled && m_visible && onClick) onClick();
}

// ---- Timer

Timer::Timer(QObject* parent, int intervalMs) : m_timer(new QTimer(parent)), m_interval(intervalMs) {
  m_timer->setInterval(intervalMs);
  m_timer->setTimerType(Qt::CoarseTimer);
  m_timer->setProperty(kTimer, QVariant::fromValue(static_cast<void*>(this)));
  QObject::connect(m_timer, &QTimer::timeout, [this] { fire(); });
}

void Timer::setName(const QString& name) { m_timer->setObjectName(name); }

Timer::~Timer() = default;

void Timer::setInterval(int ms) {
  m_interval = ms;
  m_timer->setInterval(ms);
}

void Timer::setEnabled(bool e) {
  m_enabled = e;
  if (e) m_timer->start();
  else m_timer->stop();
}

void Timer::fire() {
  if (m_enabled && onTimer) onTimer();
}

// ---- Groups and order

void agrupar(std::initializer_list<MenuItem*> items, QObject* dueno) {
  auto* grupo = new QActionGroup(dueno);
  for (MenuItem* m : items) {
    m->makeCheckable();
    grupo->addAction(m->action());
  }
}

void ordenDeTabulacion(std::initializer_list<const Control*> orden) {
  const Control* antes = nullptr;
  for (const Control* c : orden) {
    if (antes) QWidget::setTabOrder(antes->widget(), c->widget());
    antes = c;
  }
}

// ---- Finding a window's own

namespace {

// The window an object is built in: the nearest form above it.
const QObject* formaDe(const QObject* o) {
  for (o = o->parent(); o; o = o->parent()) {
    if (o->inherits("plataforma::Form")) return o;
  }
  return nullptr;
}

template <typename Q>
void* propioDe(const QWidget& ventana, const QString& nombre, const char* propiedad) {
  for (Q* o : ventana.findChildren<Q*>(nombre)) {
    if (formaDe(o) != &ventana) continue;
    if (void* p = o->property(propiedad).template value<void*>()) return p;
  }
  return nullptr;
}

}  // namespace

Control* controlDe(const QWidget& ventana, const QString& nombre) {
  return static_cast<Control*>(propioDe<QWidget>(ventana, nombre, kControl));
}
MenuItem* menuDe(const QWidget& ventana, const QString& nombre) {
  return static_cast<MenuItem*>(propioDe<QAction>(ventana, nombre, kMenuItem));
}
Timer* temporizadorDe(const QWidget& ventana, const QString& nombre) {
  return static_cast<Timer*>(propioDe<QTimer>(ventana, nombre, kTimer));
}

}  // namespace plataforma
