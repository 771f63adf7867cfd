-- Company database: money paid out by the cash office (not at a till), with
-- the VAT of the supplier's slip; the VAT reports claim it as input VAT
-- beside the till payouts.
CREATE TABLE POSCOFPayouts (
    RecID int IDENTITY(1,1) NOT NULL,
    CO nvarchar(10) NOT NULL DEFAULT '',
    Branch nvarchar(10) NOT NULL DEFAULT '',
    DocNo nvarchar(20) NOT NULL DEFAULT '',
    TxTp nvarchar(6) NOT NULL DEFAULT '',
    PayoutCode nvarchar(10) NOT NULL DEFAULT '',
    PayDate nvarchar(10) NOT NULL DEFAULT '',
    PayTime nvarchar(8) NOT NULL DEFAULT '',
    Payee nvarchar(50) NOT NULL DEFAULT '',
    Details nvarchar(50) NOT NULL DEFAULT '',
    Reference nvarchar(20) NOT NULL DEFAULT '',
    Amount float NOT NULL DEFAULT 0,
    VATAmount float NOT NULL DEFAULT 0,
    GLAcNo nvarchar(10) NOT NULL DEFAULT '',
    DTODate nvarchar(10) NOT NULL DEFAULT '',
    DTOTime nvarchar(8) NOT NULL DEFAULT '',
    DTOUser nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT POSCOFPayouts_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX POSCOFPayouts_idx01 ON POSCOFPayouts (CO, Branch, PayDate);
