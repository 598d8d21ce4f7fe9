def f():  
    """doc  
  kept  """
    x = 1	
