#pragma once

#include "labelobject.h"

#include <QString>

#include <optional>

class QXmlStreamReader;
class QXmlStreamWriter;

// clang-format off
// A label's objects as elements of a template's <labels>, each placed in millimetres:
//
//   <text x-mm="2" y-mm="1.5" width-mm="59.5" height-mm="9" font-size="9" bold="1"
//         overflow="wrap">{Nama Barang}</text>
//   <text x-mm="2" y-mm="11" width-mm="25" height-mm="5" font-size="8"
//         strike="1">{Harga Lama:rupiah}</text>
//   <barcode x-mm="2" y-mm="18" width-mm="59.5" height-mm="19"/>
//   <barcode x-mm="40" y-mm="2" width-mm="12" height-mm="12" column="SKU" symbology="58"/>
//   <image x-mm="1" y-mm="1" width-mm="10" height-mm="6">iVBORw0KGgo...</image>
//   <box x-mm="0.5" y-mm="0.5" width-mm="62.5" height-mm="37.1" outline-mm="0.3" fill="1"/>
//   <line x-mm="2" y-mm="17" width-mm="59.5" height-mm="0" thickness-mm="0.25"/>
//
// The millimetres are kept as typed: written with a point as few digits as read back the same
// number ("2.5"), read with a point or a comma ("2,5"). Earlier templates place a label's <text>
// and <picture> in the page's units instead (left, top, width, height); reportmodel reads those.
// clang-format on
namespace label {

// True when the reader's current element is an object placed in millimetres: a <barcode>,
// <image>, <box> or <line>, or a <text> with an `x-mm`, `y-mm`, `width-mm` or `height-mm`.
bool isObjectElement(const QXmlStreamReader &xml);

// Reads the object the reader's current element holds, up to its end element. Nothing, with the
// reason in Indonesian in `problem` ("x-mm harus ukuran dalam mm dari -2540 sampai 2540: abc"),
// for a value that is none the object can take.
std::optional<Object> readObject(QXmlStreamReader &xml, QString *problem);

// Writes the object as its element.
void writeObject(QXmlStreamWriter &xml, const Object &object);

// Millimetres as the file keeps them: "2.5", "-0.25", "63.5".
QString mmText(double mm);
// Millimetres written with a point or a comma ("2.5", "2,5"); nothing for text that is no number.
std::optional<double> readMm(QStringView text);

// A text as XML can hold it: without the control characters other than tab and line ends, and
// without the code points XML has no place for (U+FFFE, U+FFFF, a half of a surrogate pair).
// They print as nothing, so a text written without them prints the same.
QString xmlText(const QString &text);

} // namespace label
