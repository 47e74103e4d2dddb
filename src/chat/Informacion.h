#pragma once

#include <memory>

#include "platform/Controls.h"
#include "platform/Form.h"

class QKeyEvent;

namespace chat {

// The small window of the flood warning. It is shown without blocking the main window,
// takes the activation back while it is open, and is unloaded (deleted) when closed.
class Informacion : public platform::Form {
  Q_OBJECT
 public:
  explicit Informacion(QWidget* owner);
  ~Informacion() override;

  std::unique_ptr<platform::Image> Image1;
  std::unique_ptr<platform::Label> Label1;
  std::unique_ptr<platform::Button> Command1;

  void Form_Load();
  void Form_Deactivate();
  void Command1_Click();
  // The label takes the size of its text.
  void setAviso(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace chat
