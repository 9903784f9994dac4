#!/usr/bin/env python3
"""Makes the spreadsheet files tst_batch and tst_workbookformats read, with LibreOffice Calc
itself (Debian libreoffice-calc-nogui): each sheet is written as a flat OpenDocument file, then
saved by Calc as a shop saves it. Run in this folder: python3 make-lists.py, or to make only some
of them: python3 make-lists.py formats.xlsx formats.ods"""
import datetime, os, shutil, subprocess, sys, tempfile
from xml.sax.saxutils import escape

WANTED = set(sys.argv[1:])

HEAD = '''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:styles>
 <number:number-style style:name="N1"><number:scientific-number number:decimal-places="5" number:min-integer-digits="1" number:min-exponent-digits="2"/></number:number-style>
</office:styles>
<office:automatic-styles>
 <style:style style:name="sci" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="N1"/>
</office:automatic-styles>
<office:body><office:spreadsheet>
'''

class Styled:
    """A cell of a style of FORMATS_STYLES: a number, or a date (datetime.date)."""
    def __init__(self, style, value, kind='float'):
        self.style, self.value, self.kind = style, value, kind

def cell(value):
    if isinstance(value, Styled):
        if isinstance(value.value, datetime.date):
            return (f'<table:table-cell table:style-name="{value.style}" office:value-type="date" '
                    f'office:date-value="{value.value.isoformat()}"><text:p>'
                    f'{value.value.isoformat()}</text:p></table:table-cell>')
        currency = ' office:currency="IDR"' if value.kind == 'currency' else ''
        return (f'<table:table-cell table:style-name="{value.style}" '
                f'office:value-type="{value.kind}"{currency} office:value="{value.value}">'
                f'<text:p>{value.value}</text:p></table:table-cell>')
    if isinstance(value, tuple):  # (formula, cached value)
        formula, cached = value
        return (f'<table:table-cell table:formula="of:{escape(formula)}" office:value-type="float" '
                f'office:value="{cached}"><text:p>{cached}</text:p></table:table-cell>')
    if isinstance(value, (int, float)):
        return (f'<table:table-cell office:value-type="float" office:value="{value}">'
                f'<text:p>{value}</text:p></table:table-cell>')
    if isinstance(value, str) and value.startswith('SCI:'):
        number = value[4:]
        return (f'<table:table-cell table:style-name="sci" office:value-type="float" '
                f'office:value="{number}"><text:p>{number}</text:p></table:table-cell>')
    if value is None or value == '':
        return '<table:table-cell/>'
    paragraphs = ''.join(f'<text:p>{escape(p)}</text:p>' for p in value.split('\n'))
    return f'<table:table-cell office:value-type="string">{paragraphs}</table:table-cell>'

def fods(sheets, head=HEAD):
    out = head
    for name, rows in sheets:
        out += f'<table:table table:name="{escape(name)}">'
        for row in rows:
            out += '<table:table-row>' + ''.join(cell(v) for v in row) + '</table:table-row>'
        out += '</table:table>'
    return out + '</office:spreadsheet></office:body></office:document>\n'

def calc(sheets, target, convert, head=HEAD):
    if WANTED and target not in WANTED:
        return
    work = tempfile.mkdtemp()
    source = os.path.join(work, 'sheet.fods')
    with open(source, 'w', encoding='utf-8') as f:
        f.write(fods(sheets, head))
    subprocess.run(['soffice', f'-env:UserInstallation=file://{work}/profile', '--headless',
                    '--convert-to', convert, '--outdir', work, source], check=True,
                   stdout=subprocess.DEVNULL)
    made = [f for f in os.listdir(work) if f.startswith('sheet.') and not f.endswith('.fods')]
    shutil.copy(os.path.join(work, made[0]), target)
    shutil.rmtree(work)

shop = [['Kode', 'Nama Barang', 'Jumlah'],
        ['8991234501017', 'Kopi Gayo', 2],
        ['8991234501024', 'Sabun; isi 3', 1],
        ['8991234501031', 'Teh "Melati", 250 g', 3]]
# Calc's own CSV export as it stands: commas, quotes only where needed, UTF-8.
calc([('Daftar', shop)], 'calc-comma.csv', 'csv')
# Tabs, UTF-16 with its byte-order mark: Excel's "Unicode Text".
calc([('Daftar', shop + [['8991234501048', 'Kerupuk Udang \u2013 Pedas', 1]])],
     'unicode-text.txt', 'csv:Text - txt - csv (StarCalc):9,34,65535')
# Codes kept as numbers and shown with an exponent, as Excel shows a long number.
calc([('Daftar', [['Kode', 'Nama'], ['SCI:8991234501017', 'Kopi'],
                  ['SCI:8991234501024', 'Sabun']])], 'scientific.csv',
     'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true')
calc([('Daftar', [['No', 'Kode', 'Nama Barang'], [1, '8991234501017', 'Kopi'],
                  [2, '8991234501024', 'Sabun']])], 'nomor-kode.csv', 'csv')
calc([('Daftar', [['Kode', 'Barcode', 'Nama Barang'], ['BRG-0001', '8991234501017', 'Kopi'],
                  ['BRG-0002', '8991234501024', 'Sabun']])], 'kode-barcode.csv', 'csv')
calc([('Daftar', [['Kode', 'Nama', 'Jumlah'], ['036000291452', 'Kacang kaleng', 2],
                  ['8991234501024', 'Sabun', 0]])], 'upc-stock.csv', 'csv')
# A workbook: a numeric EAN column, text codes with leading zeros, a formula, an empty cell,
# a name of two lines, and a second sheet.
prices = [['EAN', 'Kode Barang', 'Nama Barang', 'Harga', 'Jumlah'],
          [8991234567891, '00123', 'Kopi Gayo', 45000, ('[.D2]/22500', 2)],
          [8991234567907, '00456', 'Sabun Refill\nisi 3', 12500, 1],
          [8991234567914, '07890', '', 9000.5, 3]]
stock = [['Barcode', 'Stok'], ['0036000291452', 0], ['8991234501017', 7]]
calc([('Harga', prices), ('Stok', stock)], 'workbook.xlsx', 'xlsx:Calc MS Excel 2007 XML')
calc([('Harga', prices), ('Stok', stock)], 'workbook.ods', 'ods')
# 10,000 rows of 6 columns, for the import benchmark (bench/bench_batch.cpp).
big = [['EAN', 'Kode Barang', 'Nama Barang', 'Kategori', 'Harga', 'Jumlah']]
for i in range(10000):
    body = f'899{i:09d}'
    total = sum(int(d) * (3 if n % 2 else 1) for n, d in enumerate(body))
    big.append([int(body + str((10 - total % 10) % 10)), f'{i:06d}', f'Barang nomor {i}',
                ['Minuman', 'Makanan', 'Sabun'][i % 3], 1000 + i * 25, 1 + i % 4])
calc([('Daftar', big)], 'workbook-10000.xlsx', 'xlsx:Calc MS Excel 2007 XML')

# Number formats as a shop gives its columns: Rupiah as Calc writes it for Indonesia (in .xlsx
# "[$Rp-421] #,##0"), with two decimals and a red minus, a weight in kg, a percentage, dates,
# thousands grouped, a stock in Calc's own General ("Standard"); a code column grouped and a
# quantity with decimals, which must still read as their digits.
FORMATS_STYLES = '''
<office:styles>
 <number:currency-style style:name="Rupiah" number:language="id" number:country="ID">
  <number:currency-symbol number:language="id" number:country="ID">Rp</number:currency-symbol>
  <number:text> </number:text>
  <number:number number:decimal-places="0" number:min-integer-digits="1" number:grouping="true"/>
 </number:currency-style>
 <number:currency-style style:name="RupiahSen0" style:volatile="true" number:language="id" number:country="ID">
  <number:currency-symbol number:language="id" number:country="ID">Rp</number:currency-symbol>
  <number:text> </number:text>
  <number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1" number:grouping="true"/>
 </number:currency-style>
 <number:currency-style style:name="RupiahSen" number:language="id" number:country="ID">
  <style:text-properties fo:color="#ff0000"/>
  <number:text>-</number:text>
  <number:currency-symbol number:language="id" number:country="ID">Rp</number:currency-symbol>
  <number:text> </number:text>
  <number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1" number:grouping="true"/>
  <style:map style:condition="value()&gt;=0" style:apply-style-name="RupiahSen0"/>
 </number:currency-style>
 <number:number-style style:name="Kg">
  <number:number number:decimal-places="1" number:min-decimal-places="1" number:min-integer-digits="1"/>
  <number:text> kg</number:text>
 </number:number-style>
 <number:percentage-style style:name="Persen">
  <number:number number:decimal-places="0" number:min-decimal-places="0" number:min-integer-digits="1"/>
  <number:text>%</number:text>
 </number:percentage-style>
 <number:date-style style:name="Tanggal">
  <number:day number:style="long"/><number:text>/</number:text>
  <number:month number:style="long"/><number:text>/</number:text>
  <number:year number:style="long"/>
 </number:date-style>
 <number:date-style style:name="TanggalPanjang" number:language="id" number:country="ID">
  <number:day/><number:text> </number:text>
  <number:month number:style="long" number:textual="true"/><number:text> </number:text>
  <number:year number:style="long"/>
 </number:date-style>
 <number:number-style style:name="Ribuan">
  <number:number number:decimal-places="0" number:min-decimal-places="0" number:min-integer-digits="1" number:grouping="true"/>
 </number:number-style>
 <number:number-style style:name="Standar">
  <number:number number:min-integer-digits="1"/>
 </number:number-style>
 <number:number-style style:name="Desimal">
  <number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1"/>
 </number:number-style>
</office:styles>
<office:automatic-styles>
 <style:style style:name="rupiah" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="Rupiah"/>
 <style:style style:name="sen" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="RupiahSen"/>
 <style:style style:name="kg" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="Kg"/>
 <style:style style:name="persen" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="Persen"/>
 <style:style style:name="tanggal" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="Tanggal"/>
 <style:style style:name="panjang" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="TanggalPanjang"/>
 <style:style style:name="ribuan" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="Ribuan"/>
 <style:style style:name="desimal" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="Desimal"/>
 <style:style style:name="standar" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="Standar"/>
</office:automatic-styles>
'''
FORMATS_HEAD = HEAD[:HEAD.index('<office:styles>')].replace(
    'office:version=', 'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"\n office:version=') \
    + FORMATS_STYLES + '<office:body><office:spreadsheet>\n'
day = datetime.date
formats = [['Barcode', 'Jumlah', 'Nama Barang', 'Harga', 'Berat', 'Diskon', 'Kedaluwarsa',
            'Catatan', 'Stok', 'Harga Grosir', 'Terjual'],
           [Styled('ribuan', 8991234567891), 2, 'Kopi Gayo', Styled('rupiah', 38500, 'currency'),
            Styled('kg', 12.5), Styled('persen', 0.15, 'percentage'),
            Styled('tanggal', day(2027, 12, 31)), 'Simpan di tempat kering', 0,
            Styled('sen', 1250.5, 'currency'), Styled('ribuan', 38500)],
           [8991234567907, Styled('ribuan', 1), 'Sabun Refill', Styled('rupiah', 12500, 'currency'),
            Styled('kg', 0.25), Styled('persen', 0.125, 'percentage'),
            Styled('panjang', day(2028, 2, 1)), '', 1250, Styled('sen', -1250.5, 'currency'),
            Styled('ribuan', 1234567)],
           [8991234567914, Styled('desimal', 3), 'Teh Melati', Styled('rupiah', 0, 'currency'),
            Styled('kg', 1), Styled('persen', 1, 'percentage'), Styled('tanggal', day(2028, 1, 5)),
            'Promo', Styled('standar', 7.5), Styled('sen', 0, 'currency'), Styled('ribuan', 999)]]
calc([('Harga', formats)], 'formats.xlsx', 'xlsx:Calc MS Excel 2007 XML', FORMATS_HEAD)
calc([('Harga', formats)], 'formats.ods', 'ods', FORMATS_HEAD)
