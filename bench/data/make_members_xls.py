#!/usr/bin/python3
"""Writes members_50k.xls.qz, the 50,000 members the import benchmark reads
(and members_300.xls.qz, the first 300 of them, for its smoke run):
an .xls made with Debian's python3-xlwt, compressed as Qt's qUncompress
reads it (the length, big-endian, then a zlib stream), so the committed file
stays small and the benchmark needs no python."""
import datetime
import os
import struct
import zlib

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))


def write(rows, name):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("会员")
    day = xlwt.easyxf(num_format_str="yyyy-mm-dd")
    for c, title in enumerate(["姓名", "会员卡号", "积分", "生日", "电话", "地址", "区域", "余额"]):
        sheet.write(0, c, title)
    for i in range(1, rows + 1):
        sheet.write(i, 0, "会员%d" % i)
        sheet.write(i, 1, 100000 + i)
        sheet.write(i, 2, i % 500)
        sheet.write(i, 3, datetime.date(1990, 1, 1) + datetime.timedelta(days=i % 9000), day)
        sheet.write(i, 4, "138%08d" % i)
        sheet.write(i, 5, "某市某路%d号" % i)
        sheet.write(i, 6, "东区")
        sheet.write(i, 7, (i % 1000) / 4)
    path = os.path.join(HERE, name)
    book.save(path)
    with open(path, "rb") as f:
        data = f.read()
    os.remove(path)
    with open(path + ".qz", "wb") as f:
        f.write(struct.pack(">I", len(data)) + zlib.compress(data, 9))


def main():
    write(50000, "members_50k.xls")
    write(300, "members_300.xls")


if __name__ == "__main__":
    main()
