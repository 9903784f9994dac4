// The kept "Cetak Banyak" list (daftar-terakhir.json) read from bytes as the program reads it at
// start: either it fills the list within a list's limits and says so, or it leaves the list
// empty with the reason.
#include "codelist.h"
#include "labellist.h"
#include "listautosave.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    LabelList list;
    QString problem;
    const QString told = ListAutosave::restoreFrom(list, bytes, &problem);
    if (!problem.isEmpty()) {
        // Refused whole, with a reason and nothing else.
        if (!list.isEmpty() || !told.isEmpty())
            std::abort();
        return 0;
    }
    if (list.isEmpty() != told.isEmpty())
        std::abort();
    if (list.rows().size() > codelist::kMaxRows || list.labelCount() > codelist::kMaxLabels ||
        list.fieldNames().size() > codelist::kMaxFields)
        std::abort();
    for (const CodeRow &row : list.rows()) {
        if (row.code.isEmpty() || row.quantity < 0 || row.quantity > codelist::kMaxQuantity ||
            row.fields.size() != list.fieldNames().size())
            std::abort();
    }
    return 0;
}
