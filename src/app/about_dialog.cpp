/*
 * Shows a modal About box with a toolbar picture, the version line and an OK button. The box lives
 * on the stack, and the call returns once it is closed.
 */
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/dialogs.h"
#include "app/toolbar_icons.h"
#include "version.h"

namespace wrimple::app {

void RunAboutDialog(QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle("About wrimple32");
  auto* layout = new QVBoxLayout(&dialog);
  auto* row = new QHBoxLayout;
  auto* picture = new QLabel;
  // The icon is taken at scale 3.0 and drawn into a 54 by 51 pixmap.
  picture->setPixmap(ToolbarIcon(CommandId::FlowDiagram, 3.0).pixmap(54, 51));
  row->addWidget(picture);
  row->addWidget(new QLabel(QString("Wrimple    Version %1    32 bit").arg(kVersion)));
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  // Without this connection, OK would not close the box, because exec only returns after accept or
  // reject.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  dialog.exec();
}

}  // namespace wrimple::app
