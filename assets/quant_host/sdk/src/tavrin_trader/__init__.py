"""The strategy SDK of the local quant host."""

__version__ = "1.0.0"

from .hosted import Strategy, StrategyContext, RequestError
from .runner import LiveSession, StrategyRunner, TavrinTraderClient
from .signals import SMA, BuySignal, CloseSignal, StrategyParameter, crosses_above, crosses_below

__all__ = ["__version__", "Strategy", "StrategyContext", "StrategyRunner", "LiveSession", "TavrinTraderClient", "RequestError",
           "BuySignal", "CloseSignal", "SMA", "StrategyParameter", "crosses_above", "crosses_below"]
