from tavrin_trader.hosted import Strategy


class UserStrategy(Strategy):
    def on_bar(self, bar):
        return None
