#pragma once

#include <QString>
#include <cstddef>

class QKeyEvent;
class QWidget;

namespace qv {

// Qt's text widgets lay out their whole text: a hostile file's 10 MB name would
// take seconds and hundreds of megabytes in a QLineEdit. A loaded text beyond
// these sizes is therefore held as bytes, written back unchanged, and shown as a
// notice until the user discards it. A real car's texts are far below them.
constexpr std::size_t kFieldCapacity = 32767;        // characters; QLineEdit's default limit
constexpr std::size_t kDescriptionCapacity = 65536;  // characters, a line end counted as one

// Why an edit that would make a field longer than kFieldCapacity was cut short.
QString FieldFullText();

// What a control holding `characters` too many to edit shows instead of them. The
// notice is presentation only: the control's text stays empty (the notice is its
// greyed placeholder), so copying, dragging, undo, the save dialog's proposal and
// assistive technology get nothing from it, never the notice.
QString HeldNotice(std::size_t characters);

// Gives `control` the notice as its tool tip and accessible description, or takes
// them away for an empty notice.
void DescribeHeld(QWidget& control, const QString& notice);

// The keys that discard a held text.
bool DiscardsHeld(const QKeyEvent& event);

}  // namespace qv
