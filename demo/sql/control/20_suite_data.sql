-- The suite's modules, program titles and stored messages: the same at every
-- site and on the cloud server.

INSERT INTO vcModules (Suite, ModCode, ModName, EXEName, DisplaySeq, Display, Swop, MonthEnd, ProcessGL)
VALUES (N'BRANTEL', N'REP', N'Reports', N'brantel-reports', 10, N'Y', N'Y', N'N', N'N');
INSERT INTO vcModules (Suite, ModCode, ModName, EXEName, DisplaySeq, Display, Swop, MonthEnd, ProcessGL)
VALUES (N'BRANTEL', N'STK', N'Stock Control', N'brantel-stock', 20, N'Y', N'Y', N'Y', N'Y');
INSERT INTO vcModules (Suite, ModCode, ModName, EXEName, DisplaySeq, Display, Swop, MonthEnd, ProcessGL)
VALUES (N'BRANTEL', N'POS', N'Point of Sale', N'brantel-pos', 30, N'Y', N'N', N'Y', N'Y');
INSERT INTO vcModules (Suite, ModCode, ModName, EXEName, DisplaySeq, Display, Swop, MonthEnd, ProcessGL)
VALUES (N'BRANTEL', N'DEB', N'Debtors', N'brantel-debtors', 40, N'Y', N'Y', N'Y', N'Y');
INSERT INTO vcModules (Suite, ModCode, ModName, EXEName, DisplaySeq, Display, Swop, MonthEnd, ProcessGL)
VALUES (N'BRANTEL', N'CRD', N'Creditors', N'brantel-creditors', 50, N'Y', N'Y', N'Y', N'Y');
INSERT INTO vcModules (Suite, ModCode, ModName, EXEName, DisplaySeq, Display, Swop, MonthEnd, ProcessGL)
VALUES (N'BRANTEL', N'PUR', N'Purchasing', N'brantel-purchasing', 60, N'Y', N'Y', N'N', N'N');
INSERT INTO vcModules (Suite, ModCode, ModName, EXEName, DisplaySeq, Display, Swop, MonthEnd, ProcessGL)
VALUES (N'BRANTEL', N'GLG', N'General Ledger', N'brantel-ledger', 70, N'Y', N'Y', N'Y', N'N');
INSERT INTO vcModules (Suite, ModCode, ModName, EXEName, DisplaySeq, Display, Swop, MonthEnd, ProcessGL)
VALUES (N'BRANTEL', N'UTL', N'Utilities', N'brantel-utilities', 80, N'Y', N'Y', N'N', N'N');
INSERT INTO vcModules (Suite, ModCode, ModName, EXEName, DisplaySeq, Display, Swop, MonthEnd, ProcessGL)
VALUES (N'BRANTEL', N'SYS', N'System Administration', N'brantel-system', 90, N'Y', N'Y', N'N', N'N');
INSERT INTO vcModules (Suite, ModCode, ModName, EXEName, DisplaySeq, Display, Swop, MonthEnd, ProcessGL)
VALUES (N'BRANTEL', N'EOD', N'Day-End Processing', N'brtEOD', 100, N'N', N'N', N'N', N'N');

INSERT INTO vcMainMenu (Suite, MenuCode, PgmName, DisplayName) VALUES (N'BRANTEL', N'REP', N'brantel-reports', N'BRANTEL : Reports');
INSERT INTO vcMainMenu (Suite, MenuCode, PgmName, DisplayName) VALUES (N'BRANTEL', N'STK', N'brantel-stock', N'BRANTEL : Stock Control');
INSERT INTO vcMainMenu (Suite, MenuCode, PgmName, DisplayName) VALUES (N'BRANTEL', N'POS', N'brantel-pos', N'BRANTEL : Point of Sale');
INSERT INTO vcMainMenu (Suite, MenuCode, PgmName, DisplayName) VALUES (N'BRANTEL', N'DEB', N'brantel-debtors', N'BRANTEL : Debtors');
INSERT INTO vcMainMenu (Suite, MenuCode, PgmName, DisplayName) VALUES (N'BRANTEL', N'CRD', N'brantel-creditors', N'BRANTEL : Creditors');
INSERT INTO vcMainMenu (Suite, MenuCode, PgmName, DisplayName) VALUES (N'BRANTEL', N'PUR', N'brantel-purchasing', N'BRANTEL : Purchasing');
INSERT INTO vcMainMenu (Suite, MenuCode, PgmName, DisplayName) VALUES (N'BRANTEL', N'GLG', N'brantel-ledger', N'BRANTEL : General Ledger');
INSERT INTO vcMainMenu (Suite, MenuCode, PgmName, DisplayName) VALUES (N'BRANTEL', N'UTL', N'brantel-utilities', N'BRANTEL : Utilities');
INSERT INTO vcMainMenu (Suite, MenuCode, PgmName, DisplayName) VALUES (N'BRANTEL', N'SYS', N'brantel-system', N'BRANTEL : System Administration');
INSERT INTO vcMainMenu (Suite, MenuCode, PgmName, DisplayName) VALUES (N'BRANTEL', N'EOD', N'brtEOD', N'BRANTEL : Day-End Processing');

INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc, DrCr, ApplyTax, AllowDiscount, AllowGL, TxTpType) VALUES (N'BRANTEL', N'INV', N'Tax Invoice', N'D', N'Y', N'Y', N'Y', N'S');
INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc, DrCr, ApplyTax, AllowDiscount, AllowGL, TxTpType) VALUES (N'BRANTEL', N'CRN', N'Credit Note', N'C', N'Y', N'Y', N'Y', N'S');
INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc, DrCr, ApplyTax, AllowDiscount, AllowGL, TxTpType) VALUES (N'BRANTEL', N'PMT', N'Payment Received', N'C', N'N', N'Y', N'Y', N'P');
INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc, DrCr, ApplyTax, AllowDiscount, AllowGL, TxTpType) VALUES (N'BRANTEL', N'JNLD', N'Debit Journal', N'D', N'N', N'N', N'Y', N'J');
INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc, DrCr, ApplyTax, AllowDiscount, AllowGL, TxTpType) VALUES (N'BRANTEL', N'JNLC', N'Credit Journal', N'C', N'N', N'N', N'Y', N'J');
INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc, DrCr, ApplyTax, AllowDiscount, AllowGL, TxTpType) VALUES (N'BRANTEL', N'GRV', N'Goods Received Voucher', N'C', N'Y', N'Y', N'Y', N'P');
INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc, DrCr, ApplyTax, AllowDiscount, AllowGL, TxTpType) VALUES (N'BRANTEL', N'RTS', N'Return to Supplier', N'D', N'Y', N'N', N'Y', N'P');
INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc, DrCr, ApplyTax, AllowDiscount, AllowGL, TxTpType, ModCode) VALUES (N'BRANTEL', N'POSSAL', N'Till Sale', N'D', N'Y', N'Y', N'N', N'S', N'POS');

INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'1',
    N'The Accounting Period for this date is CLOSED',
    N'Choose a date in the current accounting period, or ask the accountant to re-open the period.');
INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'2',
    N'No Records Found for the Selected Criteria',
    N'Widen the date range or clear some of the filters and run the report again.');
INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'3',
    N'The From Date is after the To Date',
    N'Enter a From Date on or before the To Date.');
INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'4',
    N'The Stock Code does NOT Exist',
    N'Check the code, or look it up with F2 in the stock code field.');
INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'5',
    N'The Debtor Account does NOT Exist',
    N'Check the account number, or look it up with F2 in the account field.');
INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'6',
    N'The Creditor Account does NOT Exist',
    N'Check the account number, or look it up with F2 in the account field.');
INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'7',
    N'The Report Template could NOT be Loaded',
    N'Download the report templates again from the cloud server, or contact Brantel Support.');
INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'8',
    N'The Printer is NOT Available',
    N'Check that the printer is switched on and shared, or choose another printer.');
INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'9',
    N'The Warehouse is NOT Defined for this Branch',
    N'Choose one of the branch''s own warehouses.');
INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'10',
    N'The E-Mail could NOT be Sent',
    N'Check the e-mail address of the recipient and the mail server settings of the branch.');
INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'11',
    N'The Day-End has NOT been Run for Yesterday',
    N'Run the day-end for the branch before printing the daily sales reports.');
INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'12',
    N'The Export File could NOT be Written',
    N'Close the file if it is open in another program and make sure the Temp folder can be written.');
INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'13',
    N'The Till is NOT Defined for this Branch',
    N'Choose a till of the branch, or ask the administrator to set the till up.');
INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'14',
    N'The Supplier has NO Open Purchase Orders',
    N'');
INSERT INTO vcErrorMessages (Suite, ErrorNo, Message, Comment) VALUES (N'BRANTEL', N'15',
    N'The Database Connection was Lost',
    N'Check the network connection to the database server and start the program again.');
