// One page printed on a Windows printer through GDI alone, with no Qt in between, for tst_wine
// to hold what Ombarik prints against:
//
//   gdi_corner PRINTER REPORT [WIDTHxLENGTH]
//
// GDI's device origin is the corner of the printable area, PHYSICALOFFSETX/Y device units from
// the paper's; HORZRES x VERTRES is the printable area, PHYSICALWIDTH x PHYSICALHEIGHT the paper.
// The page has a 5 mm square at the paper's corner, at (-PHYSICALOFFSETX, -PHYSICALOFFSETY), and
// a 2 mm mark whose corner is 10 mm right of and 10 mm below the paper's. With WIDTHxLENGTH (in
// tenths of a millimetre) it asks for a paper of that size as GDI's DEVMODE does: dmPaperSize 0
// with dmPaperWidth and dmPaperLength. REPORT gets what the printer's device context says, as
// "name=value" lines, and "printed=1" once the job is out.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

int dots(double mm, int perInch) {
    return int(mm * perInch / 25.4 + 0.5);
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    if (argc < 3)
        return 2;
    wchar_t *printer = argv[1];
    FILE *report = _wfopen(argv[2], L"wb"); // lines end in LF alone
    if (!report)
        return 2;
    const auto fail = [report](const char *what) {
        std::fprintf(report, "error=%s %lu\n", what, GetLastError());
        std::fclose(report);
        return 1;
    };

    // The printer's own settings, with the paper asked for merged in by its driver.
    HANDLE handle = nullptr;
    if (!OpenPrinterW(printer, &handle, nullptr))
        return fail("OpenPrinter");
    const LONG size = DocumentPropertiesW(nullptr, handle, printer, nullptr, nullptr, 0);
    if (size <= 0) {
        ClosePrinter(handle);
        return fail("DocumentProperties");
    }
    std::vector<char> buffer(static_cast<size_t>(size));
    auto *mode = reinterpret_cast<DEVMODEW *>(buffer.data());
    DocumentPropertiesW(nullptr, handle, printer, mode, nullptr, DM_OUT_BUFFER);
    int width = 0;
    int length = 0;
    if (argc > 3 && std::swscanf(argv[3], L"%dx%d", &width, &length) == 2) {
        mode->dmPaperSize = 0;
        mode->dmPaperWidth = short(width);
        mode->dmPaperLength = short(length);
        mode->dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
        DocumentPropertiesW(nullptr, handle, printer, mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER);
    }
    ClosePrinter(handle);

    HDC dc = CreateDCW(L"WINSPOOL", printer, nullptr, mode);
    if (!dc)
        return fail("CreateDC");
    const int perInchX = GetDeviceCaps(dc, LOGPIXELSX);
    const int perInchY = GetDeviceCaps(dc, LOGPIXELSY);
    const int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    const int offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    std::fprintf(report, "logpixels=%d %d\n", perInchX, perInchY);
    std::fprintf(report, "physicaloffset=%d %d\n", offsetX, offsetY);
    std::fprintf(report, "physicalsize=%d %d\n", GetDeviceCaps(dc, PHYSICALWIDTH),
                 GetDeviceCaps(dc, PHYSICALHEIGHT));
    std::fprintf(report, "printable=%d %d\n", GetDeviceCaps(dc, HORZRES),
                 GetDeviceCaps(dc, VERTRES));

    DOCINFOW document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = L"gdi_corner";
    if (StartDocW(dc, &document) <= 0)
        return fail("StartDoc");
    if (StartPage(dc) <= 0)
        return fail("StartPage");
    auto *black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT corner = {-offsetX, -offsetY, dots(5, perInchX) - offsetX,
                         dots(5, perInchY) - offsetY};
    FillRect(dc, &corner, black);
    const RECT mark = {dots(10, perInchX) - offsetX, dots(10, perInchY) - offsetY,
                       dots(12, perInchX) - offsetX, dots(12, perInchY) - offsetY};
    FillRect(dc, &mark, black);
    if (EndPage(dc) <= 0 || EndDoc(dc) <= 0)
        return fail("EndDoc");
    DeleteDC(dc);
    std::fprintf(report, "printed=1\n");
    std::fclose(report);
    return 0;
}
