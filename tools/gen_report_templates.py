#!/usr/bin/env python3
"""Writes the report templates the program ships (resources/rm/).

Run from anywhere:  python3 tools/gen_report_templates.py
It rewrites resources/rm/<name> for every template below; the build embeds that folder, and
installTemplates() copies it into a shop's rm/ folder.
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT_DIR = ROOT / "resources" / "rm"

MONEY = "#,##0.00"
YUAN = "￥#,##0.00"
TOTAL_LABEL = "合计："


def num(v):
    """Whole millimetres as integers, so the files read like the ones the program saves."""
    v = round(v * 2) / 2
    return int(v) if v == int(v) else v


def text(name, value, x, y, w, h, size=0, bold=False, align="left", note="", frame=False):
    o = {"type": "text", "text": value, "x": num(x), "y": num(y), "width": num(w),
         "height": num(h), "align": align}
    if name:
        o["name"] = name
    if note:
        o["note"] = note
    if size or bold:
        o["font"] = {}
        if size:
            o["font"]["size"] = size
        if bold:
            o["font"]["bold"] = True
    if frame:
        o["frame"] = True
        o["lineWidth"] = 0.25
    return o


def line(x, y, w, h=0, width=0.3):
    return {"type": "line", "x": num(x), "y": num(y), "width": num(w), "height": num(h),
            "lineWidth": width}


def col(title, field=None, weight=20, fmt="", total="none", unsigned=False, total_format=""):
    """A detail column; total is "none", "sum", "count" or the fixed text to print."""
    c = {"title": title, "field": field or title, "width": weight, "align": "auto"}
    if fmt:
        c["format"] = fmt
    if unsigned:
        c["unsigned"] = True
    if total in ("none", "sum", "count"):
        c["total"] = total
    else:
        c["total"] = "text"
        c["totalText"] = total
    if total_format:
        c["totalFormat"] = total_format
    return c


# Typical values of columns that hold codes or dates, which should print on one line.
SAMPLES = {"流水号": "SF240305000001", "收款凭证号": "PZ240305000001",
           "退现金凭证号": "TK240305000001", "收支编号": "sz240305000001",
           "条形码": "6901234567890"}


def text_width(text):
    """Millimetres a text needs at 9 pt (bold titles a little wider), padding included."""
    return sum(3.4 if ord(ch) > 0x2e80 else 1.8 for ch in text) + 2.5


def least_width(column):
    sample = SAMPLES.get(column["field"], "")
    if column["field"].endswith("日期") or column["field"] == "日期":
        sample = "2024-03-05"
    return max(text_width(column["title"]), text_width(sample))


def fit(columns, width):
    """Turns the column weights into widths that fill the printable width, shared by weight,
    except that no column gets less than its title (and its typical code or date) needs on one
    line; the columns that would be too narrow take what they need from the others."""
    need = [least_width(c) for c in columns]
    if sum(need) > width:
        need = [n * width / sum(need) for n in need]
    fixed = {}
    while True:
        free = [i for i in range(len(columns)) if i not in fixed]
        room = width - sum(fixed.values())
        weight = sum(columns[i]["width"] for i in free)
        share = {i: room * columns[i]["width"] / weight for i in free}
        short = [i for i in free if share[i] < need[i]]
        if not short:
            break
        for i in short:
            fixed[i] = need[i]
    widths = [fixed.get(i, share.get(i)) for i in range(len(columns))]
    used = 0
    for c, w in zip(columns, widths):
        c["width"] = num(w)
        used += c["width"]
    columns[-1]["width"] = num(columns[-1]["width"] + width - used)
    return columns


def page(size="A4", landscape=False, width=210, height=297, margins=(15, 12, 15, 12)):
    if size == "A5":
        width, height = (210, 148) if landscape else (148, 210)
    elif size == "A4":
        width, height = (297, 210) if landscape else (210, 297)
    left, top, right, bottom = margins
    return {"size": size, "orientation": "landscape" if landscape else "portrait",
            "width": num(width), "height": num(height),
            "margins": {"left": left, "top": top, "right": right, "bottom": bottom}}


def template(name, page_spec, bands, columns=(), variables=(), dataset="", font_size=9):
    detail = next((b for b in bands if b["kind"] == "detail"), None)
    if detail is not None:
        detail["columns"] = list(columns)
    t = {"format": "inkstone-report", "version": 1, "name": name, "page": page_spec,
         "font": {"family": "WenQuanYi Micro Hei", "size": font_size}, "bands": bands}
    if dataset:
        t["dataset"] = dataset
    if variables:
        t["variables"] = [{"name": v, "value": ""} for v in variables]
    return t


def page_number_footer(width, height=8):
    return {"kind": "pageFooter", "height": height, "objects": [
        line(0, 1, width),
        text("PageNumber", "第 [Page] 页 共 [Pages] 页", 0, 2, width, 5, size=8,
             align="center", note="页码"),
    ]}


def table_bands(header_height=7, row_height=6):
    return [{"kind": "columnHeader", "height": header_height, "gridLines": True},
            {"kind": "detail", "height": row_height, "gridLines": True}]


LIST_WIDTH = 180  # A4 portrait less 15 mm on each side


def list_report(title, columns, company="Memo16", range_obj=None, date_obj="Memo17",
                title_obj="Title", company_note="公司名称"):
    """An A4 portrait list: company, title, range and print date above a ruled table."""
    w = LIST_WIDTH
    objects = [
        text(company, "公司名称", 0, 0, w, 7, size=12, bold=True, align="center",
             note=company_note),
        text(title_obj, "[ReportTitle]", 0, 7, w, 10, size=16, bold=True, align="center",
             note="报表标题"),
        text(date_obj, "打印日期：", w - 90, 19, 90, 6, align="right", note="打印日期"),
    ]
    if range_obj:
        objects.append(text(range_obj, "(全部数据)", 0, 19, 90, 6, note="查询的日期范围"))
    bands = [{"kind": "title", "height": 27, "objects": objects}]
    bands += table_bands()
    bands.append(page_number_footer(w))
    return template(title, page(), bands, fit(columns, w))


def customer_detail_report(title, columns):
    """The customer sales detail: Memo16 holds the customer's name, not the company's."""
    w = LIST_WIDTH
    objects = [
        text("Title", "[ReportTitle]", 0, 0, w, 10, size=16, bold=True, align="center",
             note="报表标题"),
        text("", "客户名称：", 0, 12, 20, 6, bold=True),
        text("Memo16", "客户名称", 20, 12, 80, 6, note="客户名称"),
        text("Memo17", "打印日期：", w - 80, 12, 80, 6, align="right", note="打印日期"),
    ]
    bands = [{"kind": "title", "height": 20, "objects": objects}] + table_bands()
    bands.append(page_number_footer(w))
    return template(title, page(), bands, fit(columns, w))


def product_list():
    w = LIST_WIDTH
    columns = [
        col("编号", weight=19, total=TOTAL_LABEL), col("产品名称", weight=30, total="count"),
        col("条形码", weight=24), col("型号", weight=16), col("规格", weight=16),
        col("描述", weight=21), col("单位", "计量单位", weight=10),
        col("参考售价", "参考销售价格", weight=20, fmt=YUAN), col("折扣率", weight=12),
    ]
    objects = [
        text("Title", "[ReportTitle]", 0, 0, w, 10, size=16, bold=True, align="center",
             note="报表标题"),
        text("PrintDate", "打印日期：[Date]", w - 90, 12, 90, 6, align="right", note="打印日期"),
    ]
    bands = [{"kind": "title", "height": 20, "objects": objects}] + table_bands()
    bands.append(page_number_footer(w))
    return template("产品资料", page(), bands, fit(columns, w))


def delivery_note():
    """提货单: a half page (A5 landscape) delivery note with the sales document's lines."""
    w = 190
    title = [
        text("CompanyTitle", "[本公司名称]", 0, 0, w, 8, size=14, bold=True, align="center",
             note="本公司名称"),
        text("Title", "提 货 单", 0, 8, w, 9, size=16, bold=True, align="center"),
        text("DocNo", "单据号：[单据号]", w - 70, 11, 70, 6, align="right", note="单据号"),
        text("Customer", "客户名称：[客户名称]", 0, 19, 120, 6, note="客户名称"),
        text("Date", "日期：[日期]", 120, 19, 70, 6, align="right", note="日期"),
        text("CustomerAddress", "客户地址：[客户地址]", 0, 25, 120, 6, note="客户地址"),
        text("CustomerPhone", "电话：[客户电话]", 120, 25, 70, 6, align="right",
             note="客户电话"),
    ]
    columns = [
        col("条形码", weight=28, total="合计"), col("商品名称", weight=46), col("型号", weight=18),
        col("规格", weight=18), col("单位", "计量单位", weight=12),
        col("单价", weight=22, fmt=YUAN), col("数量", weight=16, total="sum"),
        col("金额", "小计金额", weight=30, fmt=YUAN, total="sum"),
    ]
    summary = [
        text("AmountInWords", "金额大写：[大写]", 0, 1, w, 6, note="金额大写"),
        text("Remark", "备注：[备注]", 0, 7, w, 6, note="备注"),
        text("Handler", "经办人：[经办人]", 0, 15, 63, 6, note="经办人"),
        text("", "客户签收：", 63, 15, 63, 6),
        text("", "送货人：", 126, 15, 64, 6),
    ]
    footer = [
        line(0, 1, w),
        text("CompanyLine", "[本公司名称]  地址：[本公司地址]  联系人：[本公司联系人]  "
             "电话：[本公司联系电话]", 0, 2, 150, 5, size=7.5, note="本公司信息"),
        text("PageNumber", "第 [Page] 页 共 [Pages] 页", 150, 2, 40, 5, size=7.5,
             align="right", note="页码"),
    ]
    bands = [{"kind": "title", "height": 32, "objects": title}] + table_bands(7, 6.5)
    bands.append({"kind": "summary", "height": 22, "objects": summary})
    bands.append({"kind": "pageFooter", "height": 8, "objects": footer})
    variables = ["日期", "单据号", "客户名称", "客户地址", "客户电话", "大写", "经办人",
                 "本公司名称", "本公司地址", "本公司联系人", "本公司联系电话", "备注"]
    return template("提货单", page("A5", landscape=True, margins=(10, 8, 10, 8)), bands,
                    fit(columns, w), variables)


def pos_receipt():
    """PosReport: the till's document-style print on an 80 mm roll that grows with the lines."""
    w = 72
    title = [
        text("Company", "[CompanyName]", 0, 0, w, 7, size=11, bold=True, align="center",
             note="公司名称"),
        text("Title", "销售单", 0, 7, w, 5, size=9, align="center"),
        text("Series", "单号：[SeriesNumber]", 0, 12.5, w, 4.5, size=8, note="单据号"),
        text("Payee", "收银员：[Payee]  [Date] [Time]", 0, 17, w, 4.5, size=8, note="收银员"),
        line(0, 22, w),
    ]
    columns = [
        col("商品名称", weight=30, total="合计"), col("数量", weight=10, total="sum"),
        col("单价", "折后单价", weight=14, fmt=MONEY),
        col("小计", "小计金额", weight=18, fmt=MONEY, total="sum"),
    ]
    summary = [
        line(0, 0.5, w),
        text("Address", "地址：[Address]", 0, 1.5, w, 4.5, size=7.5, note="公司地址"),
        text("Phone", "电话：[Phone]  联系人：[Contact]", 0, 6, w, 4.5, size=7.5,
             note="电话与联系人"),
        text("Thanks", "谢谢惠顾，欢迎再次光临！", 0, 11, w, 5, size=8, align="center"),
    ]
    bands = [
        {"kind": "title", "height": 23, "objects": title},
        {"kind": "columnHeader", "height": 5, "objects": [line(0, 5, w, 0, 0.2)]},
        {"kind": "detail", "height": 4.5},
        {"kind": "summary", "height": 17, "objects": summary},
    ]
    return template("销售单", page("Custom", width=80, height=0, margins=(4, 4, 4, 4)), bands,
                    columns, ["SeriesNumber", "Payee", "CompanyName", "Address", "Phone",
                              "Contact"], dataset="MastData", font_size=8)


def return_slip():
    """kh_tuihuo_m_dj: one customer return on a half page; every value is a named object."""
    w = 190
    o = [
        text("Memo30", "公司名称", 0, 0, w, 8, size=14, bold=True, align="center",
             note="公司名称"),
        text("Title", "[ReportTitle]", 0, 8, w, 9, size=16, bold=True, align="center",
             note="报表标题"),
        text("", "客户名称：", 0, 20, 22, 6, bold=True),
        text("Memo13", "", 22, 20, 80, 6, note="客户名称"),
        text("", "退货单号：", 108, 20, 22, 6, bold=True),
        text("Memo15", "", 130, 20, 60, 6, note="退货单号"),
        text("", "退货日期：", 0, 26, 22, 6, bold=True),
        text("Memo14", "", 22, 26, 80, 6, note="退货日期"),
        text("", "经办职员：", 108, 26, 22, 6, bold=True),
        text("Memo26", "", 130, 26, 60, 6, note="经办职员"),
    ]
    cells = [("产品名称", "Memo12", 48, "left"), ("型号", "Memo16", 22, "left"),
             ("规格", "Memo17", 22, "left"), ("描述", "Memo18", 40, "left"),
             ("单价", "Memo19", 20, "right"), ("数量", "Memo20", 14, "right"),
             ("金额", "Memo21", 24, "right")]
    x = 0
    for title, name, width, align in cells:
        o.append(text("", title, x, 35, width, 7, bold=True, align="center", frame=True))
        o.append(text(name, "", x, 42, width, 12, align=align, frame=True, note=title))
        x += width
    o += [
        text("", "退货金额：", 0, 57, 22, 6, bold=True),
        text("Memo24", "", 22, 57, 60, 6, note="退货金额"),
        text("", "备注：", 0, 64, 22, 6, bold=True),
        text("Memo28", "", 22, 64, w - 22, 6, note="备注"),
        text("", "客户签字：", 0, 78, 60, 6),
        text("", "经办人签字：", 108, 78, 60, 6),
    ]
    bands = [{"kind": "title", "height": 86, "objects": o}]
    return template("客户退货单据", page("A5", landscape=True, margins=(10, 8, 10, 8)), bands)


def purchase_templates():
    def summary(qty_title):
        return [col("编号", weight=16), col("产品名称", weight=30, total=TOTAL_LABEL),
                col("条形码", weight=24), col("型号", weight=16), col("规格", weight=16),
                col("描述", weight=28), col(qty_title, weight=18, total="sum")]

    def history(date_title, qty_title):
        return [col(date_title, weight=50, total=TOTAL_LABEL),
                col(qty_title, weight=40, total="sum")]

    def doc_list(date_title, price_title, qty_title):
        return [col("流水号", weight=28), col("产品名称", weight=30, total=TOTAL_LABEL),
                col("型号", weight=16), col("规格", weight=16),
                col(date_title, weight=20, total="count"), col(price_title, weight=18, fmt=MONEY),
                col(qty_title, weight=16, total="sum"),
                col("总金额", weight=24, fmt=MONEY, total="sum", total_format=YUAN)]

    return {
        "jinhuo_all.rmf": list_report("进货汇总报表", summary("进货数量"), range_obj="Memo14"),
        "tuihuo_all.rmf": list_report("退货汇总报表", summary("退货数量"), range_obj="Memo14"),
        "jinhuo_m.rmf": list_report("进货明细", history("进货日期", "进货数量")),
        "tuihuo_m.rmf": list_report("退货明细", history("退货日期", "退货数量")),
        "jinhuo_m_all.rmf": list_report("进货明细报表", doc_list("进货日期", "进价", "进货数量"),
                                        range_obj="Memo4"),
        "tuihuo_m_all.rmf": list_report("退货明细报表", doc_list("退货日期", "退货价", "退货数量"),
                                        range_obj="Memo4"),
        "jinhuo_shiji.rmf": list_report("实际进货报表", [
            col("编号", weight=14), col("产品名称", weight=28, total=TOTAL_LABEL),
            col("条形码", weight=22), col("型号", weight=14), col("规格", weight=14),
            col("描述", weight=22), col("实际进货数量", weight=18, total="sum"),
            col("进货数量", weight=16, total="sum"), col("退货数量", weight=16, total="sum")],
            range_obj="Memo22"),
    }


def stock_templates():
    def warning(limit_title, diff_title):
        return [col("编号", weight=16, total=TOTAL_LABEL), col("产品名称", weight=30, total="count"),
                col("条形码", weight=24), col("型号", weight=14), col("规格", weight=14),
                col("描述", weight=22), col("当前库存数量", weight=18), col(limit_title, weight=18),
                col(diff_title, weight=16)]

    return {
        "kucun.rmf": list_report("库存报表", [
            col("产品名称", weight=40, total="count"), col("库存量", "库存数量", weight=16, total="sum"),
            col("平均进价", "进价", weight=20, fmt=YUAN),
            col("库存金额", weight=24, fmt=YUAN, total="sum"),
            col("参考售价", "参考销售价格", weight=20, fmt=YUAN), col("条形码", weight=30),
            col("规格", weight=30)]),
        "top_list.rmf": list_report("上限库存预警", warning("上限预警数量", "超出数量"),
                                    title_obj="Memo13"),
        "bottom_list.rmf": list_report("下限库存预警", warning("下限预警数量", "不足数量"),
                                       title_obj="Memo13"),
    }


def sales_templates():
    def drill(date_title, qty_title, with_product, price=True, amount_title="金额",
              unsigned=False):
        c = [col(date_title, weight=26, total=TOTAL_LABEL)]
        if with_product:
            c.append(col("产品名称", weight=60))
        c.append(col(qty_title, weight=20, total="sum", unsigned=unsigned))
        if price:
            c.append(col("单价", weight=24, fmt=MONEY))
        c.append(col(amount_title, weight=30, fmt=MONEY, total="sum", unsigned=unsigned))
        return c

    def period(amount_col, unsigned):
        c = [col("流水号", weight=28), col("客户名称", weight=28),
             col("产品名称", weight=34, total=TOTAL_LABEL), col("日期", weight=20, total="count"),
             col("价格", weight=18, fmt=MONEY), col("数量", weight=14, total="sum", unsigned=unsigned)]
        if amount_col:
            c.append(col(amount_col, weight=22, fmt=MONEY, total="sum", unsigned=unsigned))
        c.append(col("经办职员", weight=18))
        return c

    def net(first):
        return [first, col("实际销售数量", weight=20, total="sum"),
                col("销售数量", weight=18, total="sum"),
                col("退货数量", weight=18, total="sum", unsigned=True)]

    def product_cols():
        return [col("编号", weight=14), col("产品名称", weight=28, total=TOTAL_LABEL),
                col("条形码", weight=22), col("型号", weight=14), col("规格", weight=14),
                col("描述", weight=22)]

    return {
        "xfgl.rmf": list_report("客户消费列表", [
            col("流水号", weight=28, total=TOTAL_LABEL), col("日期", weight=18),
            col("客户名称", weight=26, total="count"), col("总数量", weight=14, total="sum"),
            col("总金额", weight=22, fmt=MONEY, total="sum", total_format=YUAN),
            col("实收金额", "本单实收金额", weight=22, fmt=MONEY, total="sum", total_format=YUAN),
            col("经办职员", weight=16), col("备注", weight=24)], range_obj="Memo14"),
        "kh_tuihuo_m.rmf": list_report("客户退货明细", [
            col("流水号", weight=26, total=TOTAL_LABEL), col("日期", weight=18),
            col("客户名称", weight=22, total="count"), col("产品名称", weight=26),
            col("退货单价", weight=16, fmt=MONEY), col("退货数量", weight=14, total="sum"),
            col("退货金额", weight=22, fmt=YUAN, total="sum"), col("经办职员", weight=14),
            col("备注", weight=16)], range_obj="Memo14"),
        "kh_list.rmf": list_report("客户资料", [
            col("编号", weight=16, total="count"), col("客户名称", weight=32),
            col("拼音间码", "客户名称拼音间码", weight=18), col("联系电话", weight=22),
            col("手机号码", weight=22), col("地址", "其他联系方式", weight=44)],
            company="Memo4", date_obj="Memo9"),
        "kehu_zijin.rmf": list_report("客户资金状况", [
            col("客户名称", weight=50, total="count"), col("名称拼音间码", weight=30),
            col("结余金额", weight=34, fmt=YUAN, total="sum"),
            col("欠款金额", weight=34, fmt=YUAN, total="sum")], company="Memo4", date_obj="Memo9"),
        "kehu_zijin_wanglai.rmf": list_report("客户资金往来", [
            col("收款凭证号", weight=26, total=TOTAL_LABEL), col("客户名称", weight=24, total="count"),
            col("名称拼音间码", weight=16), col("交费日期", weight=18),
            col("实际金额", weight=20, fmt=MONEY, total="sum"), col("经办人", weight=14),
            col("摘要", weight=40)], range_obj="Memo3"),
        "tuixianjin_m.rmf": list_report("向客户退现金明细", [
            col("退现金凭证号", weight=28, total=TOTAL_LABEL), col("客户名称", weight=28),
            col("发生日期", weight=20), col("退现金金额", weight=22, fmt=MONEY, total="sum"),
            col("经办职员", weight=16), col("摘要", weight=40)], range_obj="Memo3"),
        "zy_list.rmf": list_report("职员资料", [
            col("编号", weight=14, total=TOTAL_LABEL), col("姓名", weight=14, total="count"),
            col("拼音间码", "姓名拼音间码", weight=14), col("性别", weight=8),
            col("身份证号码", weight=32), col("联系电话", weight=22), col("手机号码", weight=22),
            col("其他联系方式", weight=32)]),
        "baobiao.rmf": list_report("营业汇总", [
            col("产品名称", weight=36, total=TOTAL_LABEL),
            col("公司实际进货", weight=18, total="sum"), col("公司进货数量", weight=18, total="sum"),
            col("公司退货数量", weight=18, total="sum", unsigned=True),
            col("客户实际消费", weight=18, total="sum"), col("客户消费数量", weight=18, total="sum"),
            col("客户退货数量", weight=18, total="sum", unsigned=True),
            col("结余库存", weight=18)], range_obj="Memo22"),
        "tj_chanpin.rmf": list_report("产品销售汇总", product_cols() + [
            col("销售数量", weight=16, total="sum"),
            col("销售金额", weight=24, fmt=YUAN, total="sum")], range_obj="Memo22"),
        "tj_kh_xiaos.rmf": list_report("客户销售汇总", [
            col("客户名称", weight=60, total=TOTAL_LABEL), col("销售数量", weight=30, total="sum"),
            col("单据实际销售金额", weight=40, fmt=YUAN, total="sum")], range_obj="Memo14"),
        "tj_zhiyuan.rmf": list_report("职员经办汇总", [
            col("职员姓名", weight=60, total=TOTAL_LABEL), col("销售数量", weight=30, total="sum"),
            col("单据实际销售金额", weight=40, fmt=YUAN, total="sum")], range_obj="Memo14"),
        "tj_kh_tuihuo.rmf": list_report("客户退货汇总", [
            col("客户名称", weight=60, total=TOTAL_LABEL),
            col("退货数量", weight=30, total="sum", unsigned=True),
            col("退货金额", weight=40, fmt=YUAN, total="sum", unsigned=True)], range_obj="Memo14"),
        "kehu_xiaos_m_sl.rmf": customer_detail_report("客户消费明细", drill("日期", "数量", True)),
        "kh_shouzhi.rmf": customer_detail_report("客户收支情况", [
            col("日期", "OpDate", weight=40, total=TOTAL_LABEL),
            col("应付", "YiFu", weight=40, fmt=MONEY, total="sum"),
            col("实付", "shishou", weight=40, fmt=MONEY, total="sum")]),
        "chanpin_xiaos_m.rmf": list_report("产品销售明细",
                                           drill("销售日期", "销售数量", False, price=False,
                                                 amount_title="销售金额")),
        "zhiyuan_xiaos_m.rmf": list_report("职员经办销售明细", drill("销售日期", "销售数量", True)),
        "kehu_tuihuo_m.rmf": list_report("客户退货明细",
                                         drill("日期", "数量", True, unsigned=True)),
        "xiaofei_m_all.rmf": list_report("客户消费明细", period(None, False), range_obj="Memo22"),
        "xiaofeituihuo_m_all.rmf": list_report("客户消费明细", period("总金额", True),
                                               range_obj="Memo22"),
        "chanpin_shiji_xiaos.rmf": list_report("产品实际销售", product_cols() + net(None)[1:],
                                               range_obj="Memo14"),
        "xf_shiji.rmf": list_report("客户实际销售", net(col("客户名称", weight=60,
                                                             total=TOTAL_LABEL)),
                                    range_obj="Memo14"),
        "maoli.rmf": list_report("毛利统计", [
            col("名称", "sName", weight=60, total="count"),
            col("销售额", weight=30, fmt=YUAN, total="sum"),
            col("毛利", "ML", weight=30, fmt=YUAN, total="sum")], range_obj="Memo22"),
    }


def finance_templates():
    def movements(title):
        return list_report(title, [
            col("收支编号", weight=26, total=TOTAL_LABEL), col("收支项目名称", weight=26, total="count"),
            col("发生日期", weight=18), col("发生金额", weight=22, fmt=YUAN, total="sum"),
            col("经办职员", weight=16), col("收支帐号名称", weight=24), col("摘要", weight=48)],
            range_obj="Memo14", title_obj="Memo13")

    return {"gongshi_sz_s_m.rmf": movements("本公司收入明细"),
            "gongshi_sz_z_m.rmf": movements("本公司支出明细"),
            "pri_in_out.rmf": voucher()}


def voucher():
    """pri_in_out: one company income or expense on an A5 sheet; every value is a named object.
    The memo comes broken into lines of 39 characters, which its box holds at 10 pt."""
    w = 186
    o = [
        text("Title", "[ReportTitle]", 0, 0, w, 10, size=18, bold=True, align="center",
             note="公司收入 / 公司支出"),
        line(63, 11, 60, width=0.5),
    ] + voucher_fields(14, [
        (("公司名称：", "Company", "公司名称"), ("日期：", "VoucherDate", "日期", 14)),
        (("收支编号：", "Number", "收支编号"), ("经办职员：", "Handler", "经办职员", 20)),
    ]) + [
        text("", "收入项目：", 0, 30, 20, 7, bold=True),
        text("ItemName", "", 20, 30, w - 20, 7, note="收支项目"),
    ] + amount_and_summary(w, 40, ("Amount", "AmountInWords", "Summary"), "摘要（每39字一行）")
    bands = [{"kind": "title", "height": 92, "objects": o}]
    return template("公司收支凭证", page("A5", landscape=True, margins=(12, 12, 12, 12)), bands,
                    font_size=10)


def voucher_fields(top, rows):
    """Rows of a voucher's heading, 8 mm apart: a (label, object name, note) at the left and a
    (label, object name, note, label width) at the right of each."""
    out = []
    for i, (left, right) in enumerate(rows):
        y = top + 8 * i
        label, name, note = left
        out += [text("", label, 0, y, 20, 7, bold=True), text(name, "", 20, y, 100, 7, note=note)]
        label, name, note, width = right
        out += [text("", label, 126, y, width, 7, bold=True),
                text(name, "", 126 + width, y, 60 - width, 7, note=note)]
    return out


def amount_and_summary(w, top, names, summary_note):
    """A voucher's ruled block: the amount in figures and in words, and the summary below."""
    amount, words, summary = names
    return [
        text("", "金  额", 0, top, 20, 16, bold=True, align="center", frame=True),
        text(amount, "", 20, top, 46, 16, size=12, bold=True, align="right", frame=True,
             note="金额"),
        text(words, "", 66, top, w - 66, 16, size=12, frame=True, note="金额大写"),
        text("", "", 0, top + 16, 20, 34, frame=True),
        text("", "摘", 0, top + 21, 20, 8, bold=True, align="center"),
        text("", "要", 0, top + 37, 20, 8, bold=True, align="center"),
        text(summary, "", 20, top + 16, w - 20, 34, frame=True, note=summary_note),
    ]


def customer_voucher():
    """khjiaofei_pz: one money movement of a customer's account (a payment in, or money paid
    back) on an A5 sheet, for the customer to keep; every value is a named object."""
    w = 186
    o = [
        text("Memo1", "公司名称", 0, 0, w, 8, size=13, bold=True, align="center",
             note="公司名称"),
        text("Title", "[ReportTitle]", 0, 8, w, 10, size=18, bold=True, align="center",
             note="收款凭证 / 付款凭证"),
        line(63, 19, 60, width=0.5),
    ] + voucher_fields(22, [
        (("客户名称：", "Memo4", "客户名称"), ("日期：", "Memo3", "交费日期", 14)),
        (("凭证号：", "Memo2", "收款凭证号"), ("经办职员：", "Memo7", "经办人", 20)),
    ]) + amount_and_summary(w, 40, ("Memo5", "Memo6", "Memo8"), "摘要") + [
        text("", "客户签字：", 0, 94, 90, 7),
        text("", "经办人签字：", 126, 94, 60, 7),
    ]
    bands = [{"kind": "title", "height": 102, "objects": o}]
    return template("客户收付款凭证", page("A5", landscape=True, margins=(12, 12, 12, 12)),
                    bands, font_size=10)


def all_templates():
    t = {
        "产品信息列表.fr3": product_list(),
        "提货单.fr3": delivery_note(),
        "PosReport.fr3": pos_receipt(),
        "kh_tuihuo_m_dj.rmf": return_slip(),
        "khjiaofei_pz.rmf": customer_voucher(),
    }
    for group in (purchase_templates(), stock_templates(), sales_templates(),
                  finance_templates()):
        t.update(group)
    return t


def main():
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    templates = all_templates()
    for name in sorted(templates):
        body = json.dumps(templates[name], ensure_ascii=False, indent=4, sort_keys=True) + "\n"
        (OUT_DIR / name).write_text(body, encoding="utf-8")
    print("wrote %d templates to %s" % (len(templates), OUT_DIR))


if __name__ == "__main__":
    main()
