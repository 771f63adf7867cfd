-- Company database: what the stock movement, transfer and purchasing
-- reports read beside the stock master: the stock documents (issues,
-- adjustments, warehouse and inter-branch transfers and their claims),
-- purchase order headers and collection cards, goods-received vouchers,
-- supplier deal sheets and spiff promotions; and the columns of the stock
-- transactions, balances, order lines and till lines those reports name.

-- A stock transaction as the stock module writes it: its date, the debit
-- or credit it books, its value, its link-code quantity and its texts.
ALTER TABLE STKTxan ADD LinkCode nvarchar(25) NOT NULL DEFAULT '', TranDate nvarchar(10) NOT NULL DEFAULT '',
    DrCr nvarchar(1) NOT NULL DEFAULT 'D', LinkQty float NOT NULL DEFAULT 0, Amount float NOT NULL DEFAULT 0,
    Details nvarchar(100) NOT NULL DEFAULT '', RefNo nvarchar(50) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '';
CREATE INDEX STKTxan_idx02 ON STKTxan (CO, AP, Branch);

-- Columns other parts of the stock schema may define already.
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'STKBalance' AND COLUMN_NAME = 'PurOrder')
    ALTER TABLE STKBalance ADD PurOrder float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'STKBalance' AND COLUMN_NAME = 'InTransit')
    ALTER TABLE STKBalance ADD InTransit float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'STKMaster' AND COLUMN_NAME = 'Description2')
    ALTER TABLE STKMaster ADD Description2 nvarchar(150) NOT NULL DEFAULT '';

-- Order lines as the purchasing module keeps them beside their quantities.
ALTER TABLE PURORDDet ADD LinkCode nvarchar(25) NOT NULL DEFAULT '', Description1 nvarchar(150) NOT NULL DEFAULT '',
    Quantity float NOT NULL DEFAULT 0, PriceExcl float NOT NULL DEFAULT 0, PriceIncl float NOT NULL DEFAULT 0,
    TotalExcl float NOT NULL DEFAULT 0, TotalIncl float NOT NULL DEFAULT 0, RecvQty float NOT NULL DEFAULT 0,
    BalQty float NOT NULL DEFAULT 0;
CREATE INDEX PURORDDet_idx02 ON PURORDDet (CO, Branch, OrderNo);

-- Till lines carry their document's branch and date.
ALTER TABLE DOCDetails ADD SourceBranch nvarchar(10) NOT NULL DEFAULT '', TranDate nvarchar(10) NOT NULL DEFAULT '';

CREATE TABLE STKDocHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    AP int NOT NULL DEFAULT 0,
    Reference nvarchar(30) NOT NULL DEFAULT '',
    Details nvarchar(100) NOT NULL DEFAULT '',
    FromBranch nvarchar(10) NOT NULL DEFAULT '',
    FromWH nvarchar(10) NOT NULL DEFAULT '',
    ToBranch nvarchar(10) NOT NULL DEFAULT '',
    ToWH nvarchar(10) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT '0',
    SourceIBT nvarchar(20) NOT NULL DEFAULT '',
    BaseDoc nvarchar(20) NOT NULL DEFAULT '',
    TotalExcl float NOT NULL DEFAULT 0,
    DocVAT float NOT NULL DEFAULT 0,
    TotalIncl float NOT NULL DEFAULT 0,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT STKDocHdr_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX STKDocHdr_idx01 ON STKDocHdr (CO, Branch, TxTp, DocNo);

CREATE TABLE STKDocDet (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    [LineNo] int NOT NULL DEFAULT 0,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    WH nvarchar(10) NOT NULL DEFAULT '',
    Quantity float NOT NULL DEFAULT 0,
    LinkQty float NOT NULL DEFAULT 0,
    Units float NOT NULL DEFAULT 1,
    LastCostExcl float NOT NULL DEFAULT 0,
    AvgCostExcl float NOT NULL DEFAULT 0,
    TotalExcl float NOT NULL DEFAULT 0,
    TotalVAT float NOT NULL DEFAULT 0,
    TotalIncl float NOT NULL DEFAULT 0,
    RebAmnt float NOT NULL DEFAULT 0,
    Status nvarchar(1) NOT NULL DEFAULT '0',
    IBTType nvarchar(1) NOT NULL DEFAULT 'N',
    CONSTRAINT STKDocDet_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKDocDet_idx01 ON STKDocDet (CO, Branch, TxTp, DocNo);

CREATE TABLE PURORDHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    OrderNo nvarchar(20) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    OrderDate nvarchar(10) NOT NULL DEFAULT '',
    DeliveryDate nvarchar(10) NOT NULL DEFAULT '',
    DeliveryTime nvarchar(8) NOT NULL DEFAULT '',
    GRVNo nvarchar(20) NOT NULL DEFAULT '',
    Buyer nvarchar(10) NOT NULL DEFAULT '',
    OrdCardNo nvarchar(20) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'O',
    Notes nvarchar(250) NOT NULL DEFAULT '',
    TotalExcl float NOT NULL DEFAULT 0,
    TotalVat float NOT NULL DEFAULT 0,
    TotalIncl float NOT NULL DEFAULT 0,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT PURORDHdr_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX PURORDHdr_idx01 ON PURORDHdr (CO, Branch, OrderNo);

-- The collection card of an order collected by the company's own truck.
CREATE TABLE PUROCHead (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    OrderNo nvarchar(20) NOT NULL DEFAULT '',
    CardNo nvarchar(20) NOT NULL DEFAULT '',
    CardDate nvarchar(10) NOT NULL DEFAULT '',
    CollectDate nvarchar(10) NOT NULL DEFAULT '',
    Driver nvarchar(50) NOT NULL DEFAULT '',
    TotalExcl float NOT NULL DEFAULT 0,
    TotalIncl float NOT NULL DEFAULT 0,
    CONSTRAINT PUROCHead_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX PUROCHead_idx01 ON PUROCHead (CO, Branch, OrderNo);

-- The receipt headers of the creditor schema, with the totals of their lines.
ALTER TABLE STKGRVHead ADD DocTotalExcl float NOT NULL DEFAULT 0, DocTax float NOT NULL DEFAULT 0;

CREATE TABLE STKGRVDetl (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT 'STKGRV',
    GRVNo int NOT NULL DEFAULT 0,
    GRVDate nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    RecvQty float NOT NULL DEFAULT 0,
    RecvTotal float NOT NULL DEFAULT 0,
    RecvTax float NOT NULL DEFAULT 0,
    CONSTRAINT STKGRVDetl_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKGRVDetl_idx01 ON STKGRVDetl (CO, Branch, GRVNo);

-- A supplier's deal sheet: special terms between two dates.
CREATE TABLE STKDEALHDR (
    RecID int IDENTITY(1,1) NOT NULL,
    Co nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    [Name] nvarchar(50) NOT NULL DEFAULT '',
    DealNo nvarchar(20) NOT NULL DEFAULT '',
    [Description] nvarchar(100) NOT NULL DEFAULT '',
    FromDate nvarchar(10) NOT NULL DEFAULT '',
    ToDate nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT STKDEALHDR_idx00 PRIMARY KEY (RecID)
);

-- Consumer promotions; a spiff line pays the salesperson per unit sold.
CREATE TABLE STKCPRHdr (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    CPRNo nvarchar(20) NOT NULL DEFAULT '',
    [Description] nvarchar(100) NOT NULL DEFAULT '',
    FromDate nvarchar(10) NOT NULL DEFAULT '',
    ToDate nvarchar(10) NOT NULL DEFAULT '',
    PriceRule nvarchar(5) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'A',
    CONSTRAINT STKCPRHdr_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE STKCPRDet (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    CPRNo nvarchar(20) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    FromQty float NOT NULL DEFAULT 0,
    ToQty float NOT NULL DEFAULT 0,
    PriceExcl float NOT NULL DEFAULT 0,
    PriceIncl float NOT NULL DEFAULT 0,
    SpifPromo nvarchar(1) NOT NULL DEFAULT 'N',
    SpifAmount float NOT NULL DEFAULT 0,
    CONSTRAINT STKCPRDet_idx00 PRIMARY KEY (RecID)
);
