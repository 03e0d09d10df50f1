// SPDX-License-Identifier: GPL-3.0-or-later
// Windows' own open and save dialogs, called directly: Qt's native dialog sets the
// filter's ".car" as the default extension, so a name typed without it would come
// back with it.
#include <windows.h>
// windows.h first: commdlg.h builds on its types.
#include <commdlg.h>

#include <QDir>
#include <QWidget>
#include <string>
#include <vector>

#include "file_dialog.h"

namespace qv {
namespace {

// Room for the longest path the wide file functions take.
constexpr std::size_t kPathRoom = 32768;

// Pairs of description and pattern, each ended by a null, and a null after the last.
std::wstring FilterList() {
  std::wstring list = kCarFileFilter.toStdWString();
  list += L'\0';
  list += L"*.car";
  list += L'\0';
  list += L'\0';
  return list;
}

}  // namespace

std::optional<QString> RunFileDialog(const FileDialogSettings& settings, FileDialogKind kind,
                                     QWidget* owner) {
  const std::wstring filter = FilterList();
  const std::wstring title = settings.title.toStdWString();
  const std::wstring folder = QDir::toNativeSeparators(settings.folder).toStdWString();
  // The offered name, bare or with its folder: a folder in it is where the dialog
  // opens. One too long for the buffer is left out rather than cut.
  std::vector<wchar_t> file(kPathRoom, L'\0');
  const std::wstring offered = QDir::toNativeSeparators(settings.fileName).toStdWString();
  if (offered.size() < kPathRoom) offered.copy(file.data(), offered.size());

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title.c_str();
  // No existence checks, no question about an existing file and no default
  // extension (lpstrDefExt stays null). The working folder stays where it is.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  const BOOL confirmed =
      kind == FileDialogKind::kSave ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  // A cancel and a dialog that could not run (CommDlgExtendedError) both end the
  // command without a file, as a cancel does.
  if (!confirmed) return std::nullopt;
  return QString::fromWCharArray(file.data());
}

}  // namespace qv
