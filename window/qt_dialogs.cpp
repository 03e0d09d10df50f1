// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_dialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "file_dialog.h"
#include "message_text.h"

namespace qv {
namespace {

// A screen reader names a box by its caption and only then reads the text; the
// caption is the same on every box, the text is the news.
void NameByText(QMessageBox& box) { box.setAccessibleName(box.text() + u'\n' + box.windowTitle()); }

void ShowMessage(QMessageBox::Icon icon, const QString& title, const QString& text) {
  // No parent: the box is centred on the screen and modal for the whole program.
  QMessageBox box(icon, title, ShownMessage(text), QMessageBox::Ok);
  // A field's text is shown as it is, never read as markup.
  box.setTextFormat(Qt::PlainText);
  NameByText(box);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace

void QtDialogs::Information(const QString& title, const QString& text) {
  ShowMessage(QMessageBox::NoIcon, title, text);
}

void QtDialogs::Error(const QString& title, const QString& text) {
  ShowMessage(QMessageBox::Critical, title, text);
}

Answer QtDialogs::Ask(const QString& title, const Question& question) {
  // No parent, as the messages: centred on the screen, modal for the whole program.
  QMessageBox box(QMessageBox::Warning, title, ShownMessage(question.text));
  box.setTextFormat(Qt::PlainText);
  if (!question.informative.isEmpty()) box.setInformativeText(question.informative);
  NameByText(box);
  switch (question.kind) {
    case Question::Kind::kUnsaved: {
      box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Save);
      box.setEscapeButton(QMessageBox::Cancel);
      const int chosen = box.exec();
      if (chosen == QMessageBox::Save) return Answer::kSave;
      if (chosen == QMessageBox::Discard) return Answer::kDiscard;
      return Answer::kCancel;
    }
    case Question::Kind::kChangedOnDisk: {
      QPushButton* replace = box.addButton(QMessageBox::tr("Replace"), QMessageBox::AcceptRole);
      box.addButton(QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      box.exec();
      return box.clickedButton() == replace ? Answer::kReplace : Answer::kCancel;
    }
    case Question::Kind::kOverwrite:
      // As QFileDialog asks: Yes and No, No the default.
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::No);
      box.setEscapeButton(QMessageBox::No);
      return box.exec() == QMessageBox::Yes ? Answer::kReplace : Answer::kCancel;
  }
  return Answer::kCancel;
}

std::optional<QString> QtDialogs::OpenFile(const FileDialogSettings& dialog) {
  return RunFileDialog(dialog, FileDialogKind::kOpen, owner_);
}

std::optional<QString> QtDialogs::SaveFile(const FileDialogSettings& dialog) {
  return RunFileDialog(dialog, FileDialogKind::kSave, owner_);
}

}  // namespace qv
