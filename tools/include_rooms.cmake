# Which rooms (folders) may include which: includes point down. A room is a top-level folder,
# with its screens ("x/ui") a room of their own; data/export, data/pinyin and reports/engine
# belong to their top-level room. tools/check_includes.cmake reads these tables.

# room -> the rooms below it that it may include (its own room is always allowed).
set(INCLUDE_ROOMS_ALLOWED
  "data:"
  "basedata:data"
  "users:data basedata"
  "pos:data basedata users"
  "sales:data basedata users"
  "purchase:data basedata users"
  "finance:data basedata users"
  "widgets:data"
  "reports:data widgets"
  "basedata/ui:data basedata widgets reports"
  "users/ui:data basedata users widgets reports basedata/ui"
  "pos/ui:data basedata users pos widgets reports basedata/ui"
  "sales/ui:data basedata users sales widgets reports basedata/ui users/ui"
  "purchase/ui:data basedata users purchase widgets reports basedata/ui"
  "finance/ui:data basedata users finance widgets reports basedata/ui users/ui"
  "app:data basedata users pos sales purchase finance"
  "app/ui:data basedata users pos sales purchase finance widgets reports app basedata/ui users/ui pos/ui sales/ui purchase/ui finance/ui"
  "cli:data basedata users pos sales purchase finance reports app"
)

# Upward includes that remain, file by file, each with its reason. Any other upward include
# fails the check. The session and the action context are still in app/ (they move to a room
# beneath the subsystems); the kit still reads the category tree.
set(INCLUDE_ROOMS_EXCEPTIONS
  # The executable's few lines: it starts the application, above every room.
  "app/main.cpp -> app/ui/application.h"
  "users/login.h -> app/session.h"
  "users/password_changes.h -> app/session.h"
  "sales/delivery_note.h -> app/session.h"
  "sales/sales_document.h -> app/session.h"
  "basedata/ui/contact_screens.h -> app/actions.h"
  "basedata/ui/product_screens.h -> app/actions.h"
  "basedata/ui/customer_screens.h -> app/session.h"
  "users/ui/own_password_dialog.h -> app/session.h"
  "users/ui/staff_screens.h -> app/actions.h"
  "finance/ui/finance_screens.h -> app/actions.h"
  "purchase/ui/purchase_screens.h -> app/actions.h"
  "pos/ui/pos_screens.h -> app/actions.h"
  "sales/ui/sales_screens.h -> app/actions.h"
  "sales/ui/sales_env.h -> app/session.h"
  "finance/ui/movement_list_window.h -> app/session.h"
  "finance/ui/balances_window.h -> app/session.h"
  "finance/ui/funds_window.h -> app/session.h"
  "finance/ui/entry_parts.h -> app/session.h"
  "widgets/category_tree_view.h -> basedata/category_tree.h"
)
