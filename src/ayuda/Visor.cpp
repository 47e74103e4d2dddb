// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Visor.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "TextoAyuda.h"
#include "plataforma/Pantalla.h"

namespace ayuda {

namespace {

// Intro in the search box finds the next match, Mayúsculas+Intro the previous one.
class CajaDeBusqueda : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  // Receives true when Shift is held and the previous match is wanted. While it is empty, Intro
  // goes on to QLineEdit like any other key.
  std::function<void(bool atras)> onBuscar;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Covers both the main and the keypad Enter. The key stops here, so QLineEdit never sees it
    // and does not emit returnPressed.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onBuscar) {
      onBuscar(e->modifiers() & Qt::ShiftModifier);
      return;
    }
    QLineEdit::keyPressEvent(e);
  }
};

}  // namespace

Visor::Visor() {
  setWindowTitle(kTitulo);
  auto* layout = new QVBoxLayout(this);
  m_texto = new QTextBrowser(this);
  m_texto->setObjectName(QStringLiteral("texto"));
  // Links are followed inside the browser itself, and those to external sources are not handed to
  // the desktop.
  m_texto->setOpenLinks(true);
  m_texto->setOpenExternalLinks(false);
  m_texto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByMouse |
                                   Qt::LinksAccessibleByKeyboard);
  layout->addWidget(m_texto);

  auto* fila = new QHBoxLayout;
  auto* etiqueta = new QLabel(QStringLiteral("&Buscar:"), this);
  auto* caja = new CajaDeBusqueda(this);
  m_buscar = caja;
  m_buscar->setObjectName(QStringLiteral("buscar"));
  m_buscar->setClearButtonEnabled(true);
  // Lets the label's mnemonic, Alt+B, move the focus to the box.
  etiqueta->setBuddy(m_buscar);
  m_anterior = new QPushButton(QStringLiteral("&Anterior"), this);
  m_anterior->setObjectName(QStringLiteral("anterior"));
  m_siguiente = new QPushButton(QStringLiteral("&Siguiente"), this);
  m_siguiente->setObjectName(QStringLiteral("siguiente"));
  m_aviso = new QLabel(this);
  m_aviso->setObjectName(QStringLiteral("aviso"));
  fila->addWidget(etiqueta);
  fila->addWidget(m_buscar, 1);
  fila->addWidget(m_anterior);
  fila->addWidget(m_siguiente);
  fila->addWidget(m_aviso, 1);
  auto* botones = new QDialogButtonBox(this);
  QPushButton* cerrar = botones->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
  cerrar->setObjectName(QStringLiteral("cerrar"));
  fila->addWidget(botones);
  layout->addLayout(fila);

  // Set through caja because m_buscar is a plain QLineEdit pointer, which has no onBuscar.
  caja->onBuscar = [this](bool atras) { buscar(atras); };
  connect(m_anterior, &QPushButton::clicked, this, [this] { buscar(true); });
  connect(m_siguiente, &QPushButton::clicked, this, [this] { buscar(false); });
  // The notice quotes the text that was not found, so it goes as soon as the box holds another.
  connect(m_buscar, &QLineEdit::textChanged, m_aviso, &QLabel::clear);
  connect(cerrar, &QPushButton::clicked, this, &QWidget::close);
  // The window owns each shortcut, which works wherever the focus is inside it. A standard key
  // turned into a QKeySequence keeps only the platform's first binding for it.
  const auto atajo = [this](const QKeySequence& teclas, auto hacer) {
    connect(new QShortcut(teclas, this), &QShortcut::activated, this, hacer);
  };
  atajo(QKeySequence::Find, [this] {
    m_buscar->setFocus(Qt::ShortcutFocusReason);
    m_buscar->selectAll();
  });
  atajo(QKeySequence::FindNext, [this] { buscar(false); });
  atajo(QKeySequence::FindPrevious, [this] { buscar(true); });
  atajo(QKeySequence(Qt::Key_Escape), [this] { close(); });

  resize(640, 560);
  plataforma::encajar(*this, nullptr);
}

// Fills the browser's document in place; the ayuda:: is needed because this method hides the free
// function of the same name. The cursor goes to the start even after a failure, so the next search
// begins at the top.
bool Visor::cargar(const QString& path) {
  const bool leido = ayuda::cargar(path, *m_texto->document());
  m_texto->moveCursor(QTextCursor::Start);
  return leido;
}

bool Visor::buscar(bool atras) {
  const QString texto = m_buscar->text();
  // An empty box is not a failed search: the cursor and the notice stay as they are.
  if (texto.isEmpty()) return false;
  const QTextDocument::FindFlags sentido = atras ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  // A match becomes the selection, and the next call starts from its end, or from its beginning
  // when going back, so repeated calls walk through the matches.
  bool hallado = m_texto->find(texto, sentido);
  if (!hallado) {
    // Round the end, as far as where the search started.
    const QTextCursor antes = m_texto->textCursor();
    // The second pass may cover the whole text, so a lone match that is already selected is found
    // again and counts as a hit.
    m_texto->moveCursor(atras ? QTextCursor::End : QTextCursor::Start);
    hallado = m_texto->find(texto, sentido);
    // Without this, a failed search would leave the reader at one end of the text with the
    // selection lost.
    if (!hallado) m_texto->setTextCursor(antes);
  }
  m_aviso->setText(hallado ? QString() : QStringLiteral("No se encuentra «%1».").arg(texto));
  return hallado;
}

}  // namespace ayuda
