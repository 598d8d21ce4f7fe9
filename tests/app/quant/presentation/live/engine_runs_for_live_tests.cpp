// The engine runs' helpers compiled into this program too: their own file
// builds inside the engine client tests' unity group.
#include "app/quant/ziv/ziv_engine_runs.cpp"
