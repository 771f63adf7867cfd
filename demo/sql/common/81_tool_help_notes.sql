-- The technical reference notes of the tool windows: the statements and
-- the windows they open, the ledger trace, the print audit, the stock prints,
-- the report writer and the statement mailing (80_help_notes_schema.sql).

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'DEB105', N'Debtors : Transaction Statement',
    N'The account''s transactions of a period range with the opening balance and a running balance. From the selected line: its document, its details, its allocations and its ledger posting. The maintenance actions (re-calculate, new balance, re-transmit, clear) are on the grid''s pop-up menu (right mouse button) and their keys.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'A', N'DEB', 45, N'', N'Print Statement');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'A', N'DEB', 46, N'', N'Print Txan (re-print of the document)');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'A', N'DEB', 51, N'', N'Correct transactions: Txan details and Clear Txan');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'A', N'DEB', 52, N'', N'Allocate documents');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'A', N'DEB', 55, N'', N'Re-calculate the closing balance and New Balance');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'A', N'DEB', 56, N'', N'Re-transmit a document');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'A', N'DEB', 57, N'', N'Move a document to another branch');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'P', N'CO', 79, N'', N'Debtor documents may move between branches (Move to Branch)');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'Ctrl-Enter', N'View Document');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'Ctrl-S', N'Print Statement');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'Ctrl-I', N'Print O/I Statement');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'Ctrl-P', N'Print Txan');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'Ctrl-G', N'View GL Posting');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'Ctrl-X', N'View Allocations');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'F5', N'Allocate Line');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'Ctrl-Left', N'Prev.Period');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'Ctrl-Right', N'Next Period');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'F11', N'Move to Branch');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'Ctrl-R', N'Re-Calculate Closing Balance (pop-up menu)');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'Ctrl-K', N'New Balance (pop-up menu)');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'Ctrl-T', N'Re-Transmit Document (pop-up menu)');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'Ctrl-Shift-Del', N'Clear Txan, administrator only (pop-up menu)');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105', N'S', N'DEB', 0, N'Esc', N'Close an open panel, else the form');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'DEB105A', N'Debtors : Transaction Detail Enquiry',
    N'The selected transaction''s details; Edit opens the reference, the payment due date and the balance for correction. A change another user made since the details were read is refused.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105A', N'A', N'DEB', 51, N'', N'Correct transactions');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105A', N'S', N'DEB', 0, N'Ctrl-U', N'Edit');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105A', N'S', N'DEB', 0, N'F10', N'Save');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105A', N'S', N'DEB', 0, N'Esc', N'Exit');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB105A', N'S', N'DEB', 0, N'F1', N'These notes');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'DEB108', N'Debtors : View Document',
    N'The document''s header, lines, allocations and foreign-currency details. Update Details opens the header for correction: only the fields changed are written, and a document another user changed since it was read is refused.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB108', N'A', N'DEB', 90, N'', N'Correct documents (Update Details)');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB108', N'S', N'DEB', 0, N'F5', N'Update Details');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB108', N'S', N'DEB', 0, N'F10', N'Save');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB108', N'S', N'DEB', 0, N'Ctrl-X', N'Audit Trail');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB108', N'S', N'DEB', 0, N'Ctrl-1', N'Header Info');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB108', N'S', N'DEB', 0, N'Ctrl-2', N'Detail Lines');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB108', N'S', N'DEB', 0, N'Ctrl-3', N'Allocations');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB108', N'S', N'DEB', 0, N'Ctrl-4', N'Foreign Currency');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB108', N'S', N'DEB', 0, N'Esc', N'Exit');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'DEB040A', N'Debtors : Document Allocation',
    N'The open items of the account against the selected document; an amount typed in a line allocates it. Save writes the allocations and the balances; a line another user allocated since it was read is refused.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB040A', N'A', N'DEB', 52, N'', N'Allocate documents');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB040A', N'A', N'DEB', 53, N'', N'De-allocate documents');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB040A', N'S', N'DEB', 0, N'F2', N'Allocate Line');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB040A', N'S', N'DEB', 0, N'F9', N'Auto-Allocate');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB040A', N'S', N'DEB', 0, N'F7', N'De-Allocate');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB040A', N'S', N'DEB', 0, N'Ctrl-X', N'View Allocation');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB040A', N'S', N'DEB', 0, N'Ctrl-S', N'Search in Grid');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB040A', N'S', N'DEB', 0, N'F10', N'Save');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB040A', N'S', N'DEB', 0, N'Esc', N'Exit');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'DEB199', N'Debtors : Open Item Document Allocations',
    N'The allocations of the selected document; Reverse Allocation gives them back to both documents.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB199', N'A', N'DEB', 54, N'', N'Reverse allocations');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB199', N'S', N'DEB', 0, N'Ctrl-U', N'Reverse Allocation');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB199', N'S', N'DEB', 0, N'Ctrl-S', N'Search in Grid');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB199', N'S', N'DEB', 0, N'Esc', N'Exit');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'DEB199', N'S', N'DEB', 0, N'F1', N'These notes');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'CRD103', N'Creditors Transaction Statement',
    N'The creditor account''s transactions of a period range with the opening balance and a running balance. From the selected line: its details, its allocations, its ledger posting and its prints.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD103', N'A', N'CRD', 52, N'', N'Amend transactions and Clear Transaction');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD103', N'A', N'CRD', 53, N'', N'Allocate transactions');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD103', N'S', N'CRD', 0, N'Ctrl-P', N'Print Statement');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD103', N'S', N'CRD', 0, N'Ctrl-T', N'Print Txan');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD103', N'S', N'CRD', 0, N'Ctrl-F1', N'Print GRV');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD103', N'S', N'CRD', 0, N'Ctrl-G', N'View GL Posting');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD103', N'S', N'CRD', 0, N'Ctrl-Enter', N'View Allocations');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD103', N'S', N'CRD', 0, N'F5', N'Allocate Line');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD103', N'S', N'CRD', 0, N'Ctrl-Left', N'Prev.Period');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD103', N'S', N'CRD', 0, N'Ctrl-Right', N'Next Period');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD103', N'S', N'CRD', 0, N'Ctrl-F2', N'View Details for correction');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD103', N'S', N'CRD', 0, N'Ctrl-R', N'Re-calculate the closing balance');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD103', N'S', N'CRD', 0, N'Ctrl-Del', N'Clear Transaction, administrator only');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD103', N'S', N'CRD', 0, N'Esc', N'Close an open panel, else the form');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'CRD104', N'Creditor : View Transaction Details',
    N'The selected creditor transaction''s details; the payment date and pay status may be rescheduled and the reference and amounts amended. A transaction another user changed since it was read is refused.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD104', N'A', N'CRD', 51, N'', N'Reschedule payments');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD104', N'A', N'CRD', 52, N'', N'Amend transactions');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD104', N'S', N'CRD', 0, N'Ctrl-P', N'Pay Up');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD104', N'S', N'CRD', 0, N'Ctrl-U', N'Un-Pay');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD104', N'S', N'CRD', 0, N'F10', N'Save');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD104', N'S', N'CRD', 0, N'Esc', N'Exit');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'CRD099', N'Creditor Allocations',
    N'The open items of the creditor account against the selected transaction; an amount typed in a line allocates it, the remainder stays open. Save & Exit posts the allocations.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD099', N'A', N'CRD', 53, N'', N'Allocate transactions');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD099', N'S', N'CRD', 0, N'F2', N'Allocate Line');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD099', N'S', N'CRD', 0, N'F9', N'Auto-Alloc');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD099', N'S', N'CRD', 0, N'F10', N'Save & Exit');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD099', N'S', N'CRD', 0, N'Esc', N'Abort');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD099', N'S', N'CRD', 0, N'F1', N'These notes');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'CRD199', N'View Transaction Allocations',
    N'The allocations of the selected creditor transaction; a line may be set to debit or credit and reversed.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD199', N'A', N'CRD', 54, N'', N'Reverse allocations');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD199', N'S', N'CRD', 0, N'F9', N'Reverse Allocation');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD199', N'S', N'CRD', 0, N'Alt-D', N'Debit');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD199', N'S', N'CRD', 0, N'Alt-C', N'Credit');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD199', N'S', N'CRD', 0, N'F5', N'Excel Export');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD199', N'S', N'CRD', 0, N'Esc', N'Exit');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD199', N'S', N'CRD', 0, N'F1', N'These notes');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'CRD199A', N'Reverse Allocated Line',
    N'The allocation of one line and the amount to give back.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD199A', N'A', N'CRD', 54, N'', N'Reverse allocations');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD199A', N'S', N'CRD', 0, N'F10', N'Reverse');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD199A', N'S', N'CRD', 0, N'Esc', N'Cancel');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'CRD199A', N'S', N'CRD', 0, N'F1', N'These notes');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'GLG302', N'General Ledger : Transaction Posting Trace',
    N'The ledger lines of one posting trace with their accounts and totals. The corrections (reverse, line details, date, branch, VAT) are for users with the right; each is written in one step and audited, and a trace another user changed since it was read is refused.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'GLG302', N'A', N'GLG', 51, N'', N'Correct General Ledger transactions');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'GLG302', N'S', N'GLG', 0, N'Ctrl-R', N'Reverse Entry');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'GLG302', N'S', N'GLG', 0, N'F2', N'Change Line Detl.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'GLG302', N'S', N'GLG', 0, N'F3', N'Change Date');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'GLG302', N'S', N'GLG', 0, N'F4', N'Change Branch (update with the branch chosen)');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'GLG302', N'S', N'GLG', 0, N'F7', N'Remove VAT');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'GLG302', N'S', N'GLG', 0, N'F12', N'Amendment Audit');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'GLG302', N'S', N'GLG', 0, N'Ctrl-P', N'Print Trace');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'GLG302', N'S', N'GLG', 0, N'Ctrl-Del', N'Clear Transaction, administrator only');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'GLG302', N'S', N'GLG', 0, N'Esc', N'Close an open panel, then the branch box, else the form');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'BRT034', N'Print Audit Enquiry',
    N'The prints of documents and statements: who printed what, when and on which PC.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'BRT034', N'S', N'SYS', 0, N'F2', N'Search on User Code');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'BRT034', N'S', N'SYS', 0, N'F3', N'Search on Module');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'BRT034', N'S', N'SYS', 0, N'F4', N'Search on Date');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'BRT034', N'S', N'SYS', 0, N'Ctrl-P', N'Export Grid to Excel');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'BRT034', N'S', N'SYS', 0, N'Esc', N'Close the search, else the form');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'BRT034', N'S', N'SYS', 0, N'F1', N'These notes');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'STK213', N'Stock Control : Print Supplier Return',
    N'The supplier return''s print with its lines.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'STK213', N'S', N'STK', 0, N'F10', N'Print');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'STK213', N'S', N'STK', 0, N'Esc', N'Exit');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'STK299A', N'GRV Print Utility',
    N'The prints of a goods-received voucher.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'STK299A', N'S', N'STK', 0, N'F2', N'Receiving Sheet');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'STK299A', N'S', N'STK', 0, N'F3', N'Print GRV');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'STK299A', N'S', N'STK', 0, N'F4', N'Recon.Sheet');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'STK299A', N'S', N'STK', 0, N'F5', N'Claim Sheet');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'STK299A', N'S', N'STK', 0, N'F6', N'GP% Report');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'STK299A', N'S', N'STK', 0, N'F7', N'GRV Quantities');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'STK299A', N'S', N'STK', 0, N'F8', N'Print Scan Sheet');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'STK299A', N'S', N'STK', 0, N'F9', N'GRV Full Report');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'STK299A', N'S', N'STK', 0, N'Esc', N'Exit');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'UTL970', N'Query Builder : Report Writer',
    N'The written reports of the report writer; Enter runs the selected one.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'UTL970', N'A', N'SYS', 50, N'', N'Query Builder Report Writing Tool');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'UTL970', N'S', N'SYS', 0, N'Enter', N'Run the selected report');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'UTL970', N'S', N'SYS', 0, N'Ins', N'New report');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'UTL970', N'S', N'SYS', 0, N'Ctrl-Enter', N'Change the report');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'UTL970', N'S', N'SYS', 0, N'Del', N'Delete the report');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'UTL970', N'S', N'SYS', 0, N'Esc', N'Close the search, else the form');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'UTL971', N'Query Builder Report Writer',
    N'A written report''s statement and fields; Enter in the field list inserts the field.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'UTL971', N'A', N'SYS', 50, N'', N'Query Builder Report Writing Tool');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'UTL971', N'S', N'SYS', 0, N'F10', N'Save');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'UTL971', N'S', N'SYS', 0, N'Enter', N'Insert the chosen field');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'UTL971', N'S', N'SYS', 0, N'Esc', N'Exit');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'UTL990', N'Query Builder Report Results',
    N'The criteria of a written report and its results.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'UTL990', N'S', N'SYS', 0, N'F10', N'Run the report');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'UTL990', N'S', N'SYS', 0, N'Esc', N'Back to the criteria, else the form');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'RDR006', N'Debtor Transaction Statements (eMail Utility)',
    N'The statements of the debtors chosen, printed or sent by e-mail.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RDR006', N'S', N'DEB', 0, N'F2', N'Extract Debtors');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RDR006', N'S', N'DEB', 0, N'F10', N'Print / Preview');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RDR006', N'S', N'DEB', 0, N'Esc', N'Exit');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'RDR006A', N'Debtor Statements : Extracted Debtor Accounts',
    N'The debtor accounts extracted for the statement run.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RDR006A', N'S', N'DEB', 0, N'Ctrl-1', N'Extract All');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RDR006A', N'S', N'DEB', 0, N'Ctrl-2', N'Selection Criteria');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RDR006A', N'S', N'DEB', 0, N'Ctrl-3', N'Clear All');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RDR006A', N'S', N'DEB', 0, N'F5', N'Select All');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RDR006A', N'S', N'DEB', 0, N'F11', N'Missing E-Mail');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RDR006A', N'S', N'DEB', 0, N'F12', N'Rebuild the grid');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RDR006A', N'S', N'DEB', 0, N'Esc', N'Exit');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'RDR006B', N'Accounts with Balances/No Email',
    N'The accounts with a balance and no e-mail address.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RDR006B', N'S', N'DEB', 0, N'Esc', N'Exit');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'RDR006C', N'Debtor Transaction Statements Email Progress',
    N'The progress of the e-mail run per debtor.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RDR006C', N'S', N'DEB', 0, N'F5', N'Re-send Failed Mail');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'RDR006C', N'S', N'DEB', 0, N'Esc', N'Exit');

INSERT INTO vcHelpHdr (FormCode, Description, Notes) VALUES (N'BRT038', N'Select a System Message',
    N'The system messages to choose the e-mail text from.');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'BRT038', N'S', N'SYS', 0, N'Enter', N'Select');
INSERT INTO vcHelpDetl (FormCode, Type, ParamModCode, Num, Shortcut, Notes) VALUES (N'BRT038', N'S', N'SYS', 0, N'Esc', N'Exit');
