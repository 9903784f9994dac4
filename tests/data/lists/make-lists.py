#!/usr/bin/env python3
"""Makes the spreadsheet files tst_batch reads, with LibreOffice Calc itself (Debian
libreoffice-calc-nogui): each sheet is written as a flat OpenDocument file, then saved by Calc
as a shop saves it. Run in this folder: python3 make-lists.py"""
import os, shutil, subprocess, tempfile
from xml.sax.saxutils import escape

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

def cell(value):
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

def fods(sheets):
    out = HEAD
    for name, rows in sheets:
        out += f'<table:table table:name="{escape(name)}">'
        for row in rows:
            out += '<table:table-row>' + ''.join(cell(v) for v in row) + '</table:table-row>'
        out += '</table:table>'
    return out + '</office:spreadsheet></office:body></office:document>\n'

def calc(sheets, target, convert):
    work = tempfile.mkdtemp()
    source = os.path.join(work, 'sheet.fods')
    with open(source, 'w', encoding='utf-8') as f:
        f.write(fods(sheets))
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
