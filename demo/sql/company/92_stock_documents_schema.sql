-- What the valuation audit and the balance audits read beside the stock
-- documents and movements the purchasing schema defines: the costs a
-- movement carried when it was posted.
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'STKTxan' AND COLUMN_NAME = 'AvgCostExcl')
    ALTER TABLE STKTxan ADD AvgCostExcl float NOT NULL DEFAULT 0;
IF NOT EXISTS (SELECT 1 FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'STKTxan' AND COLUMN_NAME = 'RebateAvgExcl')
    ALTER TABLE STKTxan ADD RebateAvgExcl float NOT NULL DEFAULT 0;
