#include "screens/admin/purchase_orders/purchase_order_models.h"
