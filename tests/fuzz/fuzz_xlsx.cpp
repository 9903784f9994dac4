// A workbook's bytes as "Impor..." reads Excel's .xlsx: opened, then each of its first sheets
// read into a list. Whatever the bytes, what is read stays within a list's limits.
#include "workbook.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const workbook::Workbook book = workbook::fromBytes(bytes, QStringLiteral("daftar.xlsx"));
    for (int sheet = 0; sheet < book.sheets.size() && sheet < 3; ++sheet) {
        const codelist::ReadResult read = workbook::readSheet(book, sheet);
        if (read.rows.size() > codelist::kMaxRows || read.fieldNames.size() > codelist::kMaxFields)
            std::abort();
        for (const CodeRow &row : read.rows) {
            if (row.code.size() > codelist::kMaxCellLength)
                std::abort();
            for (const QString &field : row.fields) {
                if (field.size() > codelist::kMaxCellLength)
                    std::abort();
            }
        }
    }
    return 0;
}
