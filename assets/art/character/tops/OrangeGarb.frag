<path d="M 9 21 L 23 40 L 25 40 L 25 34 L 13 21 Z" fill="{{T2}}"/>
