-- Company database: the till documents (header, lines, tenders), what the
-- till slips read beside them (kit components, serial numbers, loyalty
-- points and levels, the slip logo) and the print audit.

CREATE TABLE DOCHeader (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    SourceBranch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(15) NOT NULL DEFAULT '',
    TillNo nvarchar(5) NOT NULL DEFAULT '',
    CashierID nvarchar(20) NOT NULL DEFAULT '',
    Account nvarchar(20) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    TranTime nvarchar(8) NOT NULL DEFAULT '',
    AP int NOT NULL DEFAULT 0,
    Address1 nvarchar(40) NOT NULL DEFAULT '',
    Address2 nvarchar(40) NOT NULL DEFAULT '',
    Address3 nvarchar(40) NOT NULL DEFAULT '',
    Address4 nvarchar(40) NOT NULL DEFAULT '',
    CellPhone nvarchar(40) NOT NULL DEFAULT '',
    VATNumber nvarchar(20) NOT NULL DEFAULT '',
    VATIndicator nvarchar(1) NOT NULL DEFAULT 'Y',
    Salesrep nvarchar(10) NOT NULL DEFAULT '',
    Supervisor nvarchar(10) NOT NULL DEFAULT '',
    Reference nvarchar(20) NOT NULL DEFAULT '',
    BaseType nvarchar(6) NOT NULL DEFAULT '',
    BaseRef nvarchar(20) NOT NULL DEFAULT '',
    LicenseNo nvarchar(20) NOT NULL DEFAULT '',
    LicenseExpDate nvarchar(20) NOT NULL DEFAULT '',
    Notes nvarchar(250) NOT NULL DEFAULT '',
    DeliveryAddress1 nvarchar(40) NOT NULL DEFAULT '',
    DeliveryAddress2 nvarchar(40) NOT NULL DEFAULT '',
    DeliveryAddress3 nvarchar(40) NOT NULL DEFAULT '',
    DeliveryAddress4 nvarchar(40) NOT NULL DEFAULT '',
    UField3 nvarchar(250) NOT NULL DEFAULT '',
    UField4 nvarchar(250) NOT NULL DEFAULT '',
    LoyaltyPnts int NOT NULL DEFAULT 0,
    Status nvarchar(1) NOT NULL DEFAULT '',
    DrCr nvarchar(1) NOT NULL DEFAULT 'D',
    TotalExcl float NOT NULL DEFAULT 0,
    TotalVAT float NOT NULL DEFAULT 0,
    TotalIncl float NOT NULL DEFAULT 0,
    TotalTaxable float NOT NULL DEFAULT 0,
    TotalExempt float NOT NULL DEFAULT 0,
    TotalLineDisc float NOT NULL DEFAULT 0,
    RoundingUp float NOT NULL DEFAULT 0,
    RoundingDown float NOT NULL DEFAULT 0,
    Tendered float NOT NULL DEFAULT 0,
    TenderChange float NOT NULL DEFAULT 0,
    Cash float NOT NULL DEFAULT 0,
    Cheques float NOT NULL DEFAULT 0,
    CreditCards float NOT NULL DEFAULT 0,
    Vouchers float NOT NULL DEFAULT 0,
    Transfers float NOT NULL DEFAULT 0,
    Wallets float NOT NULL DEFAULT 0,
    TenderAmount1 float NOT NULL DEFAULT 0,
    TenderAmount2 float NOT NULL DEFAULT 0,
    TenderAmount3 float NOT NULL DEFAULT 0,
    TenderAmount4 float NOT NULL DEFAULT 0,
    MANTotal float NOT NULL DEFAULT 0,
    MANVAT float NOT NULL DEFAULT 0,
    FinalTotal float NOT NULL DEFAULT 0,
    Weight float NOT NULL DEFAULT 0,
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT DOCHeader_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX DOCHeader_idx01 ON DOCHeader (CO, Branch, TxTp, DocNo);

CREATE TABLE DOCDetails (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(15) NOT NULL DEFAULT '',
    TillNo nvarchar(5) NOT NULL DEFAULT '',
    [LineNo] int NOT NULL DEFAULT 0,
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    StockType nvarchar(1) NOT NULL DEFAULT 'N',
    Description1 nvarchar(150) NOT NULL DEFAULT '',
    Description2 nvarchar(150) NOT NULL DEFAULT '',
    PackSize nvarchar(10) NOT NULL DEFAULT '',
    Quantity float NOT NULL DEFAULT 0,
    Price float NOT NULL DEFAULT 0,
    PriceExcl float NOT NULL DEFAULT 0,
    PriceIncl float NOT NULL DEFAULT 0,
    BasePrice float NOT NULL DEFAULT 0,
    DiscountType nvarchar(1) NOT NULL DEFAULT '',
    DiscountValue float NOT NULL DEFAULT 0,
    LineDiscount float NOT NULL DEFAULT 0,
    VATCode nvarchar(2) NOT NULL DEFAULT '',
    VATRate float NOT NULL DEFAULT 0,
    LineVAT float NOT NULL DEFAULT 0,
    LineTotalExcl float NOT NULL DEFAULT 0,
    LineTotalIncl float NOT NULL DEFAULT 0,
    Weight float NOT NULL DEFAULT 0,
    Barcode nvarchar(25) NOT NULL DEFAULT '',
    FreeLineInd nvarchar(1) NOT NULL DEFAULT 'N',
    Promotion nvarchar(1) NOT NULL DEFAULT 'N',
    PromotionType nvarchar(1) NOT NULL DEFAULT '',
    PromotionCode nvarchar(5) NOT NULL DEFAULT '',
    NoOfBox int NOT NULL DEFAULT 0,
    Status nvarchar(1) NOT NULL DEFAULT '',
    MANQty float NOT NULL DEFAULT 0,
    MANPrice float NOT NULL DEFAULT 0,
    MANDiscount float NOT NULL DEFAULT 0,
    MANTotal float NOT NULL DEFAULT 0,
    Text1 nvarchar(40) NOT NULL DEFAULT '',
    Text2 nvarchar(40) NOT NULL DEFAULT '',
    SplitUnits int NOT NULL DEFAULT 0,
    SplitPriceExcl float NOT NULL DEFAULT 0,
    SplitPriceIncl float NOT NULL DEFAULT 0,
    Salesrep nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT DOCDetails_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX DOCDetails_idx01 ON DOCDetails (CO, Branch, TxTp, DocNo, StockCode, LinkCode);

CREATE TABLE DOCPayments (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(15) NOT NULL DEFAULT '',
    TillNo nvarchar(5) NOT NULL DEFAULT '',
    [LineNo] int NOT NULL DEFAULT 0,
    PayCode nvarchar(2) NOT NULL DEFAULT '',
    Amount float NOT NULL DEFAULT 0,
    CardType nvarchar(20) NOT NULL DEFAULT '',
    AuthCode nvarchar(50) NOT NULL DEFAULT '',
    VoucherNo nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT DOCPayments_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX DOCPayments_idx01 ON DOCPayments (CO, Branch, TxTp, DocNo);

-- The till's administration flag, read with the cashier's name.
ALTER TABLE POSTillMaster ADD AdminTill nvarchar(1) NOT NULL DEFAULT 'N';

-- How a kit prints on a slip (STKMaster.KitPrint, STKKitMaster.KitPrintPrice and
-- KitPriceIncl) comes with the kit structures of the stock schema.

CREATE TABLE STKSerialMst (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    StockCode nvarchar(25) NOT NULL DEFAULT '',
    LinkCode nvarchar(25) NOT NULL DEFAULT '',
    SerialNo nvarchar(50) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'A',
    DebAccount nvarchar(10) NOT NULL DEFAULT '',
    DebDocNo nvarchar(15) NOT NULL DEFAULT '',
    DocTxTp nvarchar(6) NOT NULL DEFAULT '',
    CONSTRAINT STKSerialMst_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX STKSerialMst_idx01 ON STKSerialMst (CO, Branch, StockCode, LinkCode);

CREATE TABLE POSVIPTxan (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    SourceBranch nvarchar(10) NOT NULL DEFAULT '',
    VIPNo int NOT NULL DEFAULT 0,
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    Details nvarchar(100) NOT NULL DEFAULT '',
    DrCr nvarchar(1) NOT NULL DEFAULT 'D',
    Points int NOT NULL DEFAULT 0,
    CONSTRAINT POSVIPTxan_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX POSVIPTxan_idx01 ON POSVIPTxan (VIPNo);

CREATE TABLE POSVIPProgress (
    RecID int IDENTITY(1,1) NOT NULL,
    SeqNo int NOT NULL DEFAULT 0,
    Code nvarchar(10) NOT NULL DEFAULT '',
    Description nvarchar(50) NOT NULL DEFAULT '',
    Level int NOT NULL DEFAULT 0,
    MaxLevel int NOT NULL DEFAULT 0,
    CONSTRAINT POSVIPProgress_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SysRepImages (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    ImageCode nvarchar(20) NOT NULL DEFAULT '',
    ImageName nvarchar(50) NOT NULL DEFAULT '',
    ImageData varbinary(max) NULL,
    CONSTRAINT SysRepImages_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX SysRepImages_idx01 ON SysRepImages (CO, ImageCode);

CREATE TABLE SYSPrintAudit (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    PrtTxTp nvarchar(6) NOT NULL DEFAULT '',
    PrtDocNo nvarchar(20) NOT NULL DEFAULT '',
    ModCode nvarchar(3) NOT NULL DEFAULT '',
    Comment nvarchar(250) NOT NULL DEFAULT '',
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    DTOMacID nvarchar(20) NOT NULL DEFAULT '',
    CONSTRAINT SYSPrintAudit_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SYSPrintAudit_idx01 ON SYSPrintAudit (CO, Branch, TxTp, DocNo);
