-- Company database: the stock master with its prices, pictures and
-- category levels, kits, bins, further barcodes and suppliers, the stock
-- transactions with the balances they give (now and at the end of each
-- closed period, and at the end of each day of a period), the daily unit
-- costs and the bins' contents, and the global stock master.

CREATE TABLE STKCategory0 (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Category0 nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT STKCategory0_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE STKCATEGORY1 (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    FOODLINK nvarchar(10) NOT NULL DEFAULT '',
    Category1 nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT STKCATEGORY1_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE STKCATEGORY2 (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Category1 nvarchar(10) NOT NULL DEFAULT '',
    Category2 nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT STKCATEGORY2_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE STKCATEGORY3 (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Category2 nvarchar(10) NOT NULL DEFAULT '',
    Category3 nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT STKCATEGORY3_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE STKCATEGORY4 (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Category3 nvarchar(10) NOT NULL DEFAULT '',
    Category4 nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT STKCATEGORY4_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE StkSubDept (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    DeptCode nvarchar(10) NOT NULL DEFAULT '',
    SubDept nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT StkSubDept_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE StkVariant (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    VariantCode nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT StkVariant_idx00 PRIMARY KEY (RecID)
);
CREATE TABLE StkProperty (
    SUITE COLUMNS NOT NULL
);
CREATE TABLE STKBinLoc (
    SUITE COLUMNS NOT NULL,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    BinType nvarchar(1) NOT NULL DEFAULT '',
    PickBin nvarchar(1) NOT NULL DEFAULT 'N',
    RecvBin nvarchar(1) NOT NULL DEFAULT 'N',
    BulkBin nvarchar(1) NOT NULL DEFAULT 'N'
);
CREATE INDEX STKBinLoc_idx01 ON STKBinLoc (CO, Branch, WH, BinLoc);

CREATE TABLE STKMaster (
    SUITE COLUMNS NOT NULL DEFAULT (StockType 'N', Status 'A', Units 1, PackCase 1, KVI 'N', TDSS 'N', Express 'N', ScaleItem 'N', SaleItem 'Y', PurchaseItem 'Y', TileItem 'N', VirtualCard 'N', BeverageItem 'N', BOMItem 'N', OnlineRange 'N', SerialTrack 'N', Singles 'N', VATCode 'S', CostDecimal 2, SellDecimal 2, KitFunction '1', KitPrint '1', DCItem 'N'),
    ListCostExcl float NOT NULL DEFAULT 0,
    ListCostIncl float NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX STKMaster_idx01 ON STKMaster (CO, Branch, StockCode, LinkCode);
CREATE INDEX STKMaster_idx02 ON STKMaster (CO, Supplier);
CREATE INDEX STKMaster_SupplierItems ON STKMaster (CO, Supplier, Branch, StockCode);

CREATE TABLE STKPrice (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX STKPrice_idx01 ON STKPrice (CO, StockCode, LinkCode);

CREATE TABLE STKMstImages (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    Imagedata varbinary(max) NULL,
    CONSTRAINT STKMstImages_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKMstImages_idx01 ON STKMstImages (CO, StockCode);

-- One row per movement. Qty, LinkQty and Amount are stored positive and
-- DrCr gives the side ("D" in, "C" out); a correction that undoes an
-- earlier movement keeps its side and is stored negative.
CREATE TABLE STKTxan (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    WH nvarchar(10) NOT NULL DEFAULT '',
    AP int NOT NULL DEFAULT 0,
    TxDate nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    Qty float NOT NULL DEFAULT 0,
    UnitCost float NOT NULL DEFAULT 0,
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    DrCr nvarchar(1) NOT NULL DEFAULT 'D',
    LinkQty float NOT NULL DEFAULT 0,
    Amount float NOT NULL DEFAULT 0,
    Details nvarchar(100) NOT NULL DEFAULT '',
    RefNo nvarchar(50) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    Price float NOT NULL DEFAULT 0,
    Onhand float NOT NULL DEFAULT 0,
    Cases float NOT NULL DEFAULT 0,
    -- The costs the movement carried when it was posted.
    AvgCostExcl float NOT NULL DEFAULT 0,
    RebateAvgExcl float NOT NULL DEFAULT 0,
    -- The base units in one unit of the movement's link code.
    Units float NOT NULL DEFAULT 1,
    CONSTRAINT STKTxan_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKTxan_idx01 ON STKTxan (CO, Branch, StockCode, WH, AP);

CREATE TABLE STKBalance (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    WH nvarchar(10) NOT NULL DEFAULT '',
    Onhand float NOT NULL DEFAULT 0,
    SalesOrder float NOT NULL DEFAULT 0,
    Dispatch float NOT NULL DEFAULT 0,
    Laybye float NOT NULL DEFAULT 0,
    PurOrder float NOT NULL DEFAULT 0,
    Consignment float NOT NULL DEFAULT 0,
    InTransit float NOT NULL DEFAULT 0,
    Unpacked float NOT NULL DEFAULT 0,
    Onhand01 float NOT NULL DEFAULT 0,
    Onhand02 float NOT NULL DEFAULT 0,
    Onhand03 float NOT NULL DEFAULT 0,
    Onhand04 float NOT NULL DEFAULT 0,
    Onhand05 float NOT NULL DEFAULT 0,
    Onhand06 float NOT NULL DEFAULT 0,
    Onhand07 float NOT NULL DEFAULT 0,
    Onhand08 float NOT NULL DEFAULT 0,
    Onhand09 float NOT NULL DEFAULT 0,
    Onhand10 float NOT NULL DEFAULT 0,
    Onhand11 float NOT NULL DEFAULT 0,
    Onhand12 float NOT NULL DEFAULT 0,
    Onhand13 float NOT NULL DEFAULT 0,
    Onhand14 float NOT NULL DEFAULT 0,
    Onhand15 float NOT NULL DEFAULT 0,
    Onhand16 float NOT NULL DEFAULT 0,
    Onhand17 float NOT NULL DEFAULT 0,
    Onhand18 float NOT NULL DEFAULT 0,
    Onhand19 float NOT NULL DEFAULT 0,
    Onhand20 float NOT NULL DEFAULT 0,
    Onhand21 float NOT NULL DEFAULT 0,
    Onhand22 float NOT NULL DEFAULT 0,
    Onhand23 float NOT NULL DEFAULT 0,
    Onhand24 float NOT NULL DEFAULT 0,
    Onhand25 float NOT NULL DEFAULT 0,
    Onhand26 float NOT NULL DEFAULT 0,
    Onhand27 float NOT NULL DEFAULT 0,
    Onhand28 float NOT NULL DEFAULT 0,
    Onhand29 float NOT NULL DEFAULT 0,
    Onhand30 float NOT NULL DEFAULT 0,
    Onhand31 float NOT NULL DEFAULT 0,
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Cases float NOT NULL DEFAULT 0,
    BinLoc1 nvarchar(20) NOT NULL DEFAULT '',
    BinLoc2 nvarchar(20) NOT NULL DEFAULT '',
    BinLoc3 nvarchar(20) NOT NULL DEFAULT '',
    BinLoc4 nvarchar(20) NOT NULL DEFAULT '',
    BinLoc5 nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT STKBalance_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX STKBalance_idx01 ON STKBalance (CO, Branch, StockCode, WH);

CREATE TABLE STKBalHist (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    WH nvarchar(10) NOT NULL DEFAULT '',
    AP int NOT NULL DEFAULT 0,
    Onhand float NOT NULL DEFAULT 0,
    SalesOrder float NOT NULL DEFAULT 0,
    Dispatch float NOT NULL DEFAULT 0,
    Laybye float NOT NULL DEFAULT 0,
    Onhand01 float NOT NULL DEFAULT 0,
    Onhand02 float NOT NULL DEFAULT 0,
    Onhand03 float NOT NULL DEFAULT 0,
    Onhand04 float NOT NULL DEFAULT 0,
    Onhand05 float NOT NULL DEFAULT 0,
    Onhand06 float NOT NULL DEFAULT 0,
    Onhand07 float NOT NULL DEFAULT 0,
    Onhand08 float NOT NULL DEFAULT 0,
    Onhand09 float NOT NULL DEFAULT 0,
    Onhand10 float NOT NULL DEFAULT 0,
    Onhand11 float NOT NULL DEFAULT 0,
    Onhand12 float NOT NULL DEFAULT 0,
    Onhand13 float NOT NULL DEFAULT 0,
    Onhand14 float NOT NULL DEFAULT 0,
    Onhand15 float NOT NULL DEFAULT 0,
    Onhand16 float NOT NULL DEFAULT 0,
    Onhand17 float NOT NULL DEFAULT 0,
    Onhand18 float NOT NULL DEFAULT 0,
    Onhand19 float NOT NULL DEFAULT 0,
    Onhand20 float NOT NULL DEFAULT 0,
    Onhand21 float NOT NULL DEFAULT 0,
    Onhand22 float NOT NULL DEFAULT 0,
    Onhand23 float NOT NULL DEFAULT 0,
    Onhand24 float NOT NULL DEFAULT 0,
    Onhand25 float NOT NULL DEFAULT 0,
    Onhand26 float NOT NULL DEFAULT 0,
    Onhand27 float NOT NULL DEFAULT 0,
    Onhand28 float NOT NULL DEFAULT 0,
    Onhand29 float NOT NULL DEFAULT 0,
    Onhand30 float NOT NULL DEFAULT 0,
    Onhand31 float NOT NULL DEFAULT 0,
    CONSTRAINT STKBalHist_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX STKBalHist_idx01 ON STKBalHist (CO, Branch, StockCode, WH, AP);

-- Kit structures: the components of a kit (StockCode) with their
-- quantities; KitProdItem "Y" marks the rows that count as produced units,
-- KitPrintPrice and KitPriceIncl how a component prints on a till slip
-- (with STKMaster.KitPrint).
CREATE TABLE STKKitMaster (
    SUITE COLUMNS NOT NULL DEFAULT (KitProdItem 'N'),
    KitPrintPrice nvarchar(1) NOT NULL DEFAULT 'N',
    KitPriceIncl float NOT NULL DEFAULT 0,
    KitPriceExcl float NOT NULL DEFAULT 0
);
CREATE INDEX STKKitMaster_idx01 ON STKKitMaster (CO, Branch, StockCode);

-- Further barcodes of items, further suppliers with their own codes, and
-- the makers' part numbers.
CREATE TABLE STKAltBarCodes (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX STKAltBarCodes_idx01 ON STKAltBarCodes (CO, Branch, Barcode);
CREATE TABLE STKAltSuppliers (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX STKAltSuppliers_idx01 ON STKAltSuppliers (CO, Branch, StockCode);
CREATE TABLE STKMstManufItems (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    Manufacturer nvarchar(50) NOT NULL DEFAULT '',
    OEMNumber nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT STKMstManufItems_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE STKAdjReasons (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Code nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    CONSTRAINT STKAdjReasons_idx00 PRIMARY KEY (RecID)
);

-- The four unit costs of an item at the end of each day of a period.
CREATE TABLE STKDailyCosts (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Period int NOT NULL DEFAULT 0,
    LastCost01 float NOT NULL DEFAULT 0,
    LastCost02 float NOT NULL DEFAULT 0,
    LastCost03 float NOT NULL DEFAULT 0,
    LastCost04 float NOT NULL DEFAULT 0,
    LastCost05 float NOT NULL DEFAULT 0,
    LastCost06 float NOT NULL DEFAULT 0,
    LastCost07 float NOT NULL DEFAULT 0,
    LastCost08 float NOT NULL DEFAULT 0,
    LastCost09 float NOT NULL DEFAULT 0,
    LastCost10 float NOT NULL DEFAULT 0,
    LastCost11 float NOT NULL DEFAULT 0,
    LastCost12 float NOT NULL DEFAULT 0,
    LastCost13 float NOT NULL DEFAULT 0,
    LastCost14 float NOT NULL DEFAULT 0,
    LastCost15 float NOT NULL DEFAULT 0,
    LastCost16 float NOT NULL DEFAULT 0,
    LastCost17 float NOT NULL DEFAULT 0,
    LastCost18 float NOT NULL DEFAULT 0,
    LastCost19 float NOT NULL DEFAULT 0,
    LastCost20 float NOT NULL DEFAULT 0,
    LastCost21 float NOT NULL DEFAULT 0,
    LastCost22 float NOT NULL DEFAULT 0,
    LastCost23 float NOT NULL DEFAULT 0,
    LastCost24 float NOT NULL DEFAULT 0,
    LastCost25 float NOT NULL DEFAULT 0,
    LastCost26 float NOT NULL DEFAULT 0,
    LastCost27 float NOT NULL DEFAULT 0,
    LastCost28 float NOT NULL DEFAULT 0,
    LastCost29 float NOT NULL DEFAULT 0,
    LastCost30 float NOT NULL DEFAULT 0,
    LastCost31 float NOT NULL DEFAULT 0,
    AvgCost01 float NOT NULL DEFAULT 0,
    AvgCost02 float NOT NULL DEFAULT 0,
    AvgCost03 float NOT NULL DEFAULT 0,
    AvgCost04 float NOT NULL DEFAULT 0,
    AvgCost05 float NOT NULL DEFAULT 0,
    AvgCost06 float NOT NULL DEFAULT 0,
    AvgCost07 float NOT NULL DEFAULT 0,
    AvgCost08 float NOT NULL DEFAULT 0,
    AvgCost09 float NOT NULL DEFAULT 0,
    AvgCost10 float NOT NULL DEFAULT 0,
    AvgCost11 float NOT NULL DEFAULT 0,
    AvgCost12 float NOT NULL DEFAULT 0,
    AvgCost13 float NOT NULL DEFAULT 0,
    AvgCost14 float NOT NULL DEFAULT 0,
    AvgCost15 float NOT NULL DEFAULT 0,
    AvgCost16 float NOT NULL DEFAULT 0,
    AvgCost17 float NOT NULL DEFAULT 0,
    AvgCost18 float NOT NULL DEFAULT 0,
    AvgCost19 float NOT NULL DEFAULT 0,
    AvgCost20 float NOT NULL DEFAULT 0,
    AvgCost21 float NOT NULL DEFAULT 0,
    AvgCost22 float NOT NULL DEFAULT 0,
    AvgCost23 float NOT NULL DEFAULT 0,
    AvgCost24 float NOT NULL DEFAULT 0,
    AvgCost25 float NOT NULL DEFAULT 0,
    AvgCost26 float NOT NULL DEFAULT 0,
    AvgCost27 float NOT NULL DEFAULT 0,
    AvgCost28 float NOT NULL DEFAULT 0,
    AvgCost29 float NOT NULL DEFAULT 0,
    AvgCost30 float NOT NULL DEFAULT 0,
    AvgCost31 float NOT NULL DEFAULT 0,
    RebLast01 float NOT NULL DEFAULT 0,
    RebLast02 float NOT NULL DEFAULT 0,
    RebLast03 float NOT NULL DEFAULT 0,
    RebLast04 float NOT NULL DEFAULT 0,
    RebLast05 float NOT NULL DEFAULT 0,
    RebLast06 float NOT NULL DEFAULT 0,
    RebLast07 float NOT NULL DEFAULT 0,
    RebLast08 float NOT NULL DEFAULT 0,
    RebLast09 float NOT NULL DEFAULT 0,
    RebLast10 float NOT NULL DEFAULT 0,
    RebLast11 float NOT NULL DEFAULT 0,
    RebLast12 float NOT NULL DEFAULT 0,
    RebLast13 float NOT NULL DEFAULT 0,
    RebLast14 float NOT NULL DEFAULT 0,
    RebLast15 float NOT NULL DEFAULT 0,
    RebLast16 float NOT NULL DEFAULT 0,
    RebLast17 float NOT NULL DEFAULT 0,
    RebLast18 float NOT NULL DEFAULT 0,
    RebLast19 float NOT NULL DEFAULT 0,
    RebLast20 float NOT NULL DEFAULT 0,
    RebLast21 float NOT NULL DEFAULT 0,
    RebLast22 float NOT NULL DEFAULT 0,
    RebLast23 float NOT NULL DEFAULT 0,
    RebLast24 float NOT NULL DEFAULT 0,
    RebLast25 float NOT NULL DEFAULT 0,
    RebLast26 float NOT NULL DEFAULT 0,
    RebLast27 float NOT NULL DEFAULT 0,
    RebLast28 float NOT NULL DEFAULT 0,
    RebLast29 float NOT NULL DEFAULT 0,
    RebLast30 float NOT NULL DEFAULT 0,
    RebLast31 float NOT NULL DEFAULT 0,
    RebAvg01 float NOT NULL DEFAULT 0,
    RebAvg02 float NOT NULL DEFAULT 0,
    RebAvg03 float NOT NULL DEFAULT 0,
    RebAvg04 float NOT NULL DEFAULT 0,
    RebAvg05 float NOT NULL DEFAULT 0,
    RebAvg06 float NOT NULL DEFAULT 0,
    RebAvg07 float NOT NULL DEFAULT 0,
    RebAvg08 float NOT NULL DEFAULT 0,
    RebAvg09 float NOT NULL DEFAULT 0,
    RebAvg10 float NOT NULL DEFAULT 0,
    RebAvg11 float NOT NULL DEFAULT 0,
    RebAvg12 float NOT NULL DEFAULT 0,
    RebAvg13 float NOT NULL DEFAULT 0,
    RebAvg14 float NOT NULL DEFAULT 0,
    RebAvg15 float NOT NULL DEFAULT 0,
    RebAvg16 float NOT NULL DEFAULT 0,
    RebAvg17 float NOT NULL DEFAULT 0,
    RebAvg18 float NOT NULL DEFAULT 0,
    RebAvg19 float NOT NULL DEFAULT 0,
    RebAvg20 float NOT NULL DEFAULT 0,
    RebAvg21 float NOT NULL DEFAULT 0,
    RebAvg22 float NOT NULL DEFAULT 0,
    RebAvg23 float NOT NULL DEFAULT 0,
    RebAvg24 float NOT NULL DEFAULT 0,
    RebAvg25 float NOT NULL DEFAULT 0,
    RebAvg26 float NOT NULL DEFAULT 0,
    RebAvg27 float NOT NULL DEFAULT 0,
    RebAvg28 float NOT NULL DEFAULT 0,
    RebAvg29 float NOT NULL DEFAULT 0,
    RebAvg30 float NOT NULL DEFAULT 0,
    RebAvg31 float NOT NULL DEFAULT 0,
    CONSTRAINT STKDailyCosts_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX STKDailyCosts_idx01 ON STKDailyCosts (CO, Branch, StockCode, LinkCode, Period);

-- What lies in each bin of a warehouse, per stock code (the bins carry no
-- branch: a warehouse belongs to one branch).
CREATE TABLE STKBalBins (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    WH nvarchar(10) NOT NULL DEFAULT '',
    BinLoc nvarchar(20) NOT NULL DEFAULT '',
    Onhand float NOT NULL DEFAULT 0,
    Branch nvarchar(10) NOT NULL DEFAULT '',
    InDate nvarchar(10) NOT NULL DEFAULT '',
    OutDate nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT STKBalBins_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKBalBins_idx01 ON STKBalBins (CO, StockCode, WH);

-- The global stock master shared by the group's companies.
CREATE TABLE GSMMaster (
    RecID int IDENTITY(1,1) NOT NULL,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    Supplier nvarchar(10) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'A',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    BuyCostExcl float NOT NULL DEFAULT 0,
    BuyCostIncl float NOT NULL DEFAULT 0,
    StockType nvarchar(1) NOT NULL DEFAULT 'N',
    DeptCode nvarchar(10) NOT NULL DEFAULT '',
    Units float NOT NULL DEFAULT 1,
    Food nvarchar(10) NOT NULL DEFAULT '',
    SuppCode nvarchar(25) NOT NULL DEFAULT '',
    Barcode nvarchar(25) NOT NULL DEFAULT '',
    CONSTRAINT GSMMaster_idx00 PRIMARY KEY (RecID)
);
-- Head office counts each creditor's items of the global stock master.
CREATE INDEX GSMMaster_idx01 ON GSMMaster (Supplier, StockCode);

CREATE INDEX STKTxan_idx02 ON STKTxan (CO, AP, Branch);

CREATE INDEX STKPrice_idx02 ON STKPrice (CO, Branch, PriceCode, StockCode, LinkCode);

CREATE INDEX STKTxan_idxMove ON STKTxan (CO, Branch, StockCode, TranDate);
