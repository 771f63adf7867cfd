-- Company database: what the till reports read beside the sales schema:
-- each sales representative's commission terms.

IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'SYSSALESREPS' AND COLUMN_NAME = 'BaseLimit')
    ALTER TABLE SYSSALESREPS ADD BaseLimit float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'SYSSALESREPS' AND COLUMN_NAME = 'TargetPerc')
    ALTER TABLE SYSSALESREPS ADD TargetPerc float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'SYSSALESREPS' AND COLUMN_NAME = 'EarnComm')
    ALTER TABLE SYSSALESREPS ADD EarnComm nvarchar(1) NOT NULL DEFAULT 'N';

-- The documents of a company by day (the previous year's copies look for
-- days that hold none).
CREATE INDEX DOCHeader_idx03 ON DOCHeader (CO, TranDate);
