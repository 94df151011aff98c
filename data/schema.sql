-- The tables of a new shop database, in SQLite's own dialect.
-- Text columns compare without regard to case; dates are 'YYYY-MM-DD' text; money is CURRENCY
-- (stored as a number rounded to four decimals); quantities are integers. Auto-numbered keys
-- never hand out a deleted row's number again. The permission tables
-- Promise and UserPromis are created by the permission start-up, which also fills their items.

-- Base data
CREATE TABLE spinfo (
  bianhao TEXT COLLATE NOCASE, pbianhao TEXT COLLATE NOCASE, mingcheng TEXT COLLATE NOCASE,
  pinyin TEXT COLLATE NOCASE, xinghao TEXT COLLATE NOCASE, guige TEXT COLLATE NOCASE,
  miaoshu TEXT COLLATE NOCASE, jiliangdanwei TEXT COLLATE NOCASE,
  jinjia CURRENCY DEFAULT 0, cankaoshoujia CURRENCY DEFAULT 0, beizhu TEXT COLLATE NOCASE,
  tiaoxingma TEXT COLLATE NOCASE, kucun INTEGER DEFAULT 0, cptype TEXT COLLATE NOCASE,
  bottom2 INTEGER DEFAULT 0, top2 INTEGER DEFAULT 1000000,
  PosDiscount DECIMAL(12,4), Discount DECIMAL(12,4), AvgPrice CURRENCY);
CREATE UNIQUE INDEX spinfo_bianhao ON spinfo(bianhao);
CREATE INDEX spinfo_pbianhao ON spinfo(pbianhao);
CREATE INDEX spinfo_tiaoxingma ON spinfo(tiaoxingma);
CREATE INDEX spinfo_mingcheng ON spinfo(mingcheng);

CREATE TABLE sptype (
  CataID TEXT COLLATE NOCASE, ParentID TEXT COLLATE NOCASE, CataName TEXT COLLATE NOCASE);
CREATE UNIQUE INDEX sptype_cataid ON sptype(CataID);
CREATE INDEX sptype_parentid ON sptype(ParentID);

CREATE TABLE chanpinpic (
  "编号" INTEGER PRIMARY KEY AUTOINCREMENT, bianhao VARCHAR(50) COLLATE NOCASE,
  pic VARCHAR(200) COLLATE NOCASE);
CREATE INDEX chanpinpic_bianhao ON chanpinpic(bianhao);

CREATE TABLE SpJianGe (
  ID INTEGER PRIMARY KEY AUTOINCREMENT, GoodsID VARCHAR(50) COLLATE NOCASE, price CURRENCY,
  Notes VARCHAR(50) COLLATE NOCASE);
CREATE INDEX spjiange_goodsid ON SpJianGe(GoodsID);

CREATE TABLE khinfo (
  "编号" TEXT COLLATE NOCASE, "客户名称" TEXT COLLATE NOCASE, "客户名称拼音间码" TEXT COLLATE NOCASE,
  "联系电话" TEXT COLLATE NOCASE, "手机号码" TEXT COLLATE NOCASE, "其他联系方式" TEXT COLLATE NOCASE,
  "备注" TEXT COLLATE NOCASE);
CREATE UNIQUE INDEX khinfo_bianhao ON khinfo("编号");
CREATE INDEX khinfo_mingcheng ON khinfo("客户名称");

CREATE TABLE ghsinfo (
  "编号" TEXT COLLATE NOCASE, "供货商名称" TEXT COLLATE NOCASE, "名称拼音间码" TEXT COLLATE NOCASE,
  "联系电话" TEXT COLLATE NOCASE, "手机号码" TEXT COLLATE NOCASE, "其他联系方式" TEXT COLLATE NOCASE,
  "备注" TEXT COLLATE NOCASE);
CREATE UNIQUE INDEX ghsinfo_bianhao ON ghsinfo("编号");

CREATE TABLE zyinfo (
  ID INTEGER PRIMARY KEY AUTOINCREMENT, "编号" TEXT COLLATE NOCASE, "姓名" TEXT COLLATE NOCASE,
  "姓名拼音间码" TEXT COLLATE NOCASE, "性别" TEXT COLLATE NOCASE, "身份证号码" TEXT COLLATE NOCASE,
  "联系电话" TEXT COLLATE NOCASE, "手机号码" TEXT COLLATE NOCASE, "其他联系方式" TEXT COLLATE NOCASE,
  "备注" TEXT COLLATE NOCASE);
CREATE UNIQUE INDEX zyinfo_bianhao ON zyinfo("编号");
CREATE INDEX zyinfo_xingming ON zyinfo("姓名");

CREATE TABLE userunit (
  ID INTEGER PRIMARY KEY AUTOINCREMENT, userunitname TEXT COLLATE NOCASE,
  Address VARCHAR(50) COLLATE NOCASE, Phone VARCHAR(50) COLLATE NOCASE,
  Contact VARCHAR(50) COLLATE NOCASE);

CREATE TABLE item (
  bianhao TEXT COLLATE NOCASE, itemname TEXT COLLATE NOCASE, py TEXT COLLATE NOCASE,
  leibie TEXT COLLATE NOCASE);
CREATE UNIQUE INDEX item_bianhao ON item(bianhao);
CREATE INDEX item_itemname ON item(itemname);

CREATE TABLE zhanghao (
  "编号" INTEGER PRIMARY KEY AUTOINCREMENT, bianhao VARCHAR(50) COLLATE NOCASE,
  itemname VARCHAR(50) COLLATE NOCASE);
CREATE INDEX zhanghao_bianhao ON zhanghao(bianhao);

-- Documents. ghsbianhao is a supplier code no screen writes; the supplier deletion check reads it.
CREATE TABLE xf (
  luishuihao TEXT COLLATE NOCASE, riqi DATETIME, kehubianhao TEXT COLLATE NOCASE,
  zhiyuanbianhao TEXT COLLATE NOCASE, beizhu TEXT COLLATE NOCASE, bdss CURRENCY,
  chanpinbianhao TEXT COLLATE NOCASE, xiaoshoudanjia CURRENCY, xiaoshoushuliang INTEGER,
  xiaojijine CURRENCY, AvgPrice CURRENCY, weixiufei INTEGER DEFAULT 0,
  weixiuxiangmu VARCHAR(50) COLLATE NOCASE, weixiubeizhu VARCHAR(50) COLLATE NOCASE,
  posGroupID INTEGER, posDiscount DOUBLE DEFAULT 0, ghsbianhao TEXT COLLATE NOCASE);
CREATE INDEX xf_luishuihao ON xf(luishuihao);
CREATE INDEX xf_kehubianhao ON xf(kehubianhao, riqi);
CREATE INDEX xf_zhiyuanbianhao ON xf(zhiyuanbianhao);
CREATE INDEX xf_chanpinbianhao ON xf(chanpinbianhao);
-- Covers the reports that scan a date range and sum per product.
CREATE INDEX xf_riqi_cover ON xf(riqi, chanpinbianhao, xiaoshoushuliang, xiaojijine, AvgPrice);
-- The sales list groups every sold line by its document's header: this index holds those lines
-- in the order of that grouping, so that the whole list needs no sort.
CREATE INDEX xf_doc_list ON xf(kehubianhao, weixiufei, luishuihao, riqi, zhiyuanbianhao, beizhu,
  bdss, xiaoshoushuliang, xiaoshoudanjia) WHERE xiaoshoushuliang>0;
-- The repair list: the few lines that carry a labour fee.
CREATE INDEX xf_repairs ON xf(weixiufei) WHERE weixiufei>0;

CREATE TABLE inout (
  ID INTEGER PRIMARY KEY AUTOINCREMENT, liushuihao TEXT COLLATE NOCASE, cpbh TEXT COLLATE NOCASE,
  riqi DATETIME, shuliang INTEGER, leibei TEXT COLLATE NOCASE, jtjg CURRENCY,
  ghsbh TEXT COLLATE NOCASE, jbrbh TEXT COLLATE NOCASE, beizhu TEXT COLLATE NOCASE,
  OverDueDate DATETIME);
CREATE INDEX inout_liushuihao ON inout(liushuihao);
CREATE INDEX inout_cpbh ON inout(cpbh, riqi);
CREATE INDEX inout_riqi ON inout(riqi, cpbh, leibei, shuliang, jtjg);
-- The net purchases and the summaries over all dates sum one kind's quantities per product.
CREATE INDEX inout_leibei ON inout(leibei, cpbh, shuliang);

-- Customer money
CREATE TABLE khjiaofei_m (
  pingzhenghao TEXT COLLATE NOCASE, kehubianhao TEXT COLLATE NOCASE, riqi DATETIME,
  shijijine CURRENCY, zhaiyao TEXT COLLATE NOCASE, jingbanrenbianhao TEXT COLLATE NOCASE);
CREATE INDEX khjiaofei_m_pingzhenghao ON khjiaofei_m(pingzhenghao);
CREATE INDEX khjiaofei_m_kehubianhao ON khjiaofei_m(kehubianhao, riqi);
CREATE INDEX khjiaofei_m_riqi ON khjiaofei_m(riqi);

CREATE TABLE zhuangwu (
  unitbianhao TEXT COLLATE NOCASE, jieyujine CURRENCY DEFAULT 0, quankuanjine CURRENCY DEFAULT 0,
  leibie TEXT COLLATE NOCASE);
CREATE INDEX zhuangwu_unitbianhao ON zhuangwu(unitbianhao);

CREATE TABLE tuixianjin (
  pingzhenghao TEXT COLLATE NOCASE, kehubianhao TEXT COLLATE NOCASE, riqi DATETIME,
  shijijine CURRENCY, zhaiyao TEXT COLLATE NOCASE, jingbanrenbianhao TEXT COLLATE NOCASE);
CREATE INDEX tuixianjin_pingzhenghao ON tuixianjin(pingzhenghao);
CREATE INDEX tuixianjin_kehubianhao ON tuixianjin(kehubianhao, riqi);

CREATE TABLE temp_Kh_ShouZhi (
  ID INTEGER PRIMARY KEY AUTOINCREMENT, OpDate DATETIME, YiFu CURRENCY, ShiShou CURRENCY);

-- Company money
CREATE TABLE gongshizijin (
  bianhao TEXT COLLATE NOCASE, itemnamebianhao TEXT COLLATE NOCASE, riqi DATETIME, jine CURRENCY,
  jingbanrenbianhao TEXT COLLATE NOCASE, zhaiyao TEXT COLLATE NOCASE, leibie TEXT COLLATE NOCASE,
  zhanghaobianhao VARCHAR(50) COLLATE NOCASE);
CREATE INDEX gongshizijin_bianhao ON gongshizijin(bianhao);
CREATE INDEX gongshizijin_zhanghao ON gongshizijin(zhanghaobianhao);
CREATE INDEX gongshizijin_item ON gongshizijin(itemnamebianhao);
CREATE INDEX gongshizijin_riqi ON gongshizijin(riqi);

-- Till
CREATE TABLE PosSetting (
  ID INTEGER PRIMARY KEY AUTOINCREMENT, CataType VARCHAR(50) COLLATE NOCASE, ColIndex INTEGER,
  Title VARCHAR(20) COLLATE NOCASE, Field VARCHAR(30) COLLATE NOCASE, Width INTEGER, Align INTEGER);
CREATE TABLE PosCustomer (
  ID INTEGER, Name VARCHAR(20) COLLATE NOCASE, IsUsed BIT DEFAULT 0,
  InsDate DATETIME DEFAULT (date('now', 'localtime')));
CREATE INDEX poscustomer_id ON PosCustomer(ID);
CREATE TABLE PosDiscountSetting (
  ID INTEGER PRIMARY KEY AUTOINCREMENT, MinMoney CURRENCY, MaxMoney CURRENCY, Discount DECIMAL(10,2),
  Notes VARCHAR(100) COLLATE NOCASE);

-- Users
CREATE TABLE users (
  bianhao TEXT COLLATE NOCASE, mingc TEXT COLLATE NOCASE, pw TEXT, leibie TEXT COLLATE NOCASE);
CREATE INDEX users_bianhao ON users(bianhao);

-- Report scratch tables, emptied and refilled by the reports that use them.
CREATE TABLE temp_xf (
  cpbh TEXT COLLATE NOCASE, khbh TEXT COLLATE NOCASE, xf_shijishuliang INTEGER,
  xf_xiaoliang INTEGER, xf_tuiliang INTEGER);
CREATE TABLE temp_inout (
  cpbh TEXT COLLATE NOCASE, inout_shuliang INTEGER, in_shuliang INTEGER, out_shuliang INTEGER);
CREATE TABLE temp_baobiao (
  cpbh TEXT COLLATE NOCASE, gssj INTEGER, gsjh INTEGER, gsth INTEGER, khsx INTEGER,
  khxf INTEGER, khth INTEGER);
CREATE TABLE temp (ID INTEGER PRIMARY KEY, content TEXT COLLATE NOCASE);
CREATE TABLE temptable (ID INTEGER PRIMARY KEY, content TEXT COLLATE NOCASE);
