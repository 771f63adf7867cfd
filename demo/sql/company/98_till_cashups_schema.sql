-- Company database: what is picked up from the tills during a cash-up, and
-- the cash office's day per branch: its consolidated figures, its bank
-- deposits of the picked-up cash and cheques, and its card deposits.
CREATE TABLE POSTillPickups (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TillNo nvarchar(5) NOT NULL DEFAULT '',
    CashupNo int NOT NULL DEFAULT 0,
    PickupNo int NOT NULL DEFAULT 0,
    PickUpDate nvarchar(10) NOT NULL DEFAULT '',
    PickUpTime nvarchar(8) NOT NULL DEFAULT '',
    Cash float NOT NULL DEFAULT 0,
    Cheques float NOT NULL DEFAULT 0,
    CreditCards float NOT NULL DEFAULT 0,
    Vouchers float NOT NULL DEFAULT 0,
    Transfers float NOT NULL DEFAULT 0,
    TenderAmount1 float NOT NULL DEFAULT 0,
    TenderAmount2 float NOT NULL DEFAULT 0,
    TenderAmount3 float NOT NULL DEFAULT 0,
    TenderAmount4 float NOT NULL DEFAULT 0,
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT POSTillPickups_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX POSTillPickups_idx01 ON POSTillPickups (CO, Branch, TillNo, PickUpDate, CashupNo);
CREATE INDEX POSTillPickups_idx02 ON POSTillPickups (CO, Branch, PickUpDate);

CREATE TABLE POSCOFConsolidateHist (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    TranDate nvarchar(10) NOT NULL DEFAULT '',
    Tills int NOT NULL DEFAULT 0,
    OpenFloat float NOT NULL DEFAULT 0,
    CloseFloat float NOT NULL DEFAULT 0,
    Cash float NOT NULL DEFAULT 0,
    CreditCards float NOT NULL DEFAULT 0,
    Vouchers float NOT NULL DEFAULT 0,
    Pickups float NOT NULL DEFAULT 0,
    Payouts float NOT NULL DEFAULT 0,
    OverUnder float NOT NULL DEFAULT 0,
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT POSCOFConsolidateHist_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX POSCOFConsolidateHist_idx01 ON POSCOFConsolidateHist (CO, Branch, TranDate);

CREATE TABLE POSCOFDeposits (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    DepositDate nvarchar(10) NOT NULL DEFAULT '',
    DepositSlipNo nvarchar(20) NOT NULL DEFAULT '',
    BankAccount nvarchar(20) NOT NULL DEFAULT '',
    Cash float NOT NULL DEFAULT 0,
    Cheques float NOT NULL DEFAULT 0,
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT POSCOFDeposits_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX POSCOFDeposits_idx01 ON POSCOFDeposits (CO, Branch, DepositDate);

CREATE TABLE POSCOFCardDeposits (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    DepositDate nvarchar(10) NOT NULL DEFAULT '',
    DepositAmount float NOT NULL DEFAULT 0,
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT POSCOFCardDeposits_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX POSCOFCardDeposits_idx01 ON POSCOFCardDeposits (CO, Branch, DepositDate);
