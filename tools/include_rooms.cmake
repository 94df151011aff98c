# Which rooms (folders) may include which: includes point down. A room is a top-level folder,
# with its screens ("x/ui") a room of their own; data/export, data/pinyin and reports/engine
# belong to their top-level room. tools/check_includes.cmake reads these tables.

# room -> the rooms below it that it may include (its own room is always allowed).
set(INCLUDE_ROOMS_ALLOWED
  "data:"
  "session:data"
  "basedata:data"
  "users:data session basedata"
  "pos:data session basedata users"
  "sales:data session basedata users"
  "purchase:data session basedata users"
  "finance:data session basedata users"
  "import:data session basedata users"
  "widgets:data"
  "reports:data widgets session basedata users sales purchase"
  "basedata/ui:data session basedata widgets reports"
  "users/ui:data session basedata users widgets reports basedata/ui"
  "pos/ui:data session basedata users pos widgets reports basedata/ui"
  "sales/ui:data session basedata users sales widgets reports basedata/ui users/ui"
  "purchase/ui:data session basedata users purchase widgets reports basedata/ui"
  "finance/ui:data session basedata users finance widgets reports basedata/ui users/ui"
  "reports/ui:data session basedata users sales purchase widgets reports basedata/ui"
  "app:data session basedata users pos sales purchase finance"
  "import/ui:data session basedata users import widgets"
  "app/ui:data session basedata users pos sales purchase finance import widgets reports app basedata/ui users/ui pos/ui sales/ui purchase/ui finance/ui reports/ui import/ui"
  "cli:data session basedata users pos sales purchase finance reports import app"
)

# Upward includes that remain, file by file, each with its reason. Any other upward include
# fails the check.
set(INCLUDE_ROOMS_EXCEPTIONS
  # The executable's few lines: it starts the application, above every room.
  "app/main.cpp -> app/ui/application.h"
)
