-- One administrator password for the whole company list: every row takes the
-- one its oldest row holds. Earlier versions wrote a new company with an empty
-- one, which opened that company as administrator whatever the list's was.
UPDATE tbl_CompanyMaster
   SET PasswordAdministrator = (SELECT coalesce(PasswordAdministrator, '')
                                  FROM tbl_CompanyMaster ORDER BY rowid LIMIT 1);
