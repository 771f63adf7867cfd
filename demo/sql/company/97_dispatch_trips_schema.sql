-- Company database: the debtor invoices that await or received dispatch,
-- and the fleet's delivery trip sheets with the documents on them and the
-- drivers.

-- Status "O" open, "P" partly dispatched, "C" closed.
CREATE TABLE DEBDispInv (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    Account nvarchar(10) NOT NULL DEFAULT '',
    Name nvarchar(50) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    DocNo nvarchar(15) NOT NULL DEFAULT '',
    DocDate nvarchar(10) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT 'O',
    CONSTRAINT DEBDispInv_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX DEBDispInv_idx01 ON DEBDispInv (CO, Branch, TxTp, DocNo);

-- A trip sheet of status "9" is authorised; kilometres as the driver wrote them.
CREATE TABLE DELTripSheetHead (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    SheetNo nvarchar(25) NOT NULL DEFAULT '',
    SheetType nvarchar(1) NOT NULL DEFAULT 'D',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    TranTime nvarchar(10) NOT NULL DEFAULT '',
    RegNo nvarchar(20) NOT NULL DEFAULT '',
    Driver nvarchar(10) NOT NULL DEFAULT '',
    StartKM nvarchar(20) NOT NULL DEFAULT '',
    EndKM nvarchar(20) NOT NULL DEFAULT '',
    Status nvarchar(1) NOT NULL DEFAULT '0',
    CONSTRAINT DELTripSheetHead_idx00 PRIMARY KEY (RecID)
);
CREATE UNIQUE INDEX DELTripSheetHead_idx01 ON DELTripSheetHead (CO, Branch, SheetNo);

CREATE TABLE DELTripSheetDetl (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    SheetNo nvarchar(25) NOT NULL DEFAULT '',
    DocNo nvarchar(15) NOT NULL DEFAULT '',
    TxTp nvarchar(15) NOT NULL DEFAULT '',
    Comment nvarchar(100) NOT NULL DEFAULT '',
    OutPallCnt int NOT NULL DEFAULT 0,
    RetnPallCnt int NOT NULL DEFAULT 0,
    CONSTRAINT DELTripSheetDetl_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX DELTripSheetDetl_idx01 ON DELTripSheetDetl (CO, Branch, SheetNo);

CREATE TABLE FLTEmployees (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    EmplNo nvarchar(10) NOT NULL DEFAULT '',
    FirstName nvarchar(30) NOT NULL DEFAULT '',
    Surname nvarchar(30) NOT NULL DEFAULT '',
    CONSTRAINT FLTEmployees_idx00 PRIMARY KEY (RecID)
);
